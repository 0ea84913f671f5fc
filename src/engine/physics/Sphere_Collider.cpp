/*
 * Lists the radius after the base collider's fields and turns the local centre and radius into a
 * world shape: radius 0.5 under axis scales 1, 2 and 3 becomes 1.5.
 */
#include "engine/physics/Sphere_Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace eng {

void Sphere_Collider::Describe(Field_List<Sphere_Collider>& f) {
    f.Include_Base<Collider>();
    f("Radius", &Sphere_Collider::Radius);
}
ENG_REGISTER_COMPONENT(Sphere_Collider);

World_Shape Sphere_Collider::Compute_World_Shape() const {
    Vec3 center;
    float radius;
    World_Sphere(Object().Local_To_World(), Center, Radius, center, radius);
    return World_Shape::Make_Sphere(center, radius);
}

}  // namespace eng
