// Sphere_Collider: a sphere volume whose radius scales with the object's largest world scale axis.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class Sphere_Collider final : public Collider {
    ENG_COMPONENT(Sphere_Collider)
public:
    float Radius = 0.5f;  // in the object's local units

    World_Shape Compute_World_Shape() const override;
    Shape_Inputs Inputs() const override { return {Center, Vec3(Radius, 0, 0)}; }
};

}  // namespace eng
