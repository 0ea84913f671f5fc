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
    const Mat4& m = Object().Local_To_World();
    const float scale_sq = std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                                     glm::dot(Vec3(m[2]), Vec3(m[2]))});
    return World_Shape::Make_Sphere(Vec3(m * Vec4(Center, 1.0f)), Radius * std::sqrt(scale_sq));
}

}  // namespace eng
