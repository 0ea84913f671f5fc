// Sphere_Collider: a sphere volume whose radius scales with the object's largest world scale axis.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"

namespace eng {

class Sphere_Collider final : public Collider {
    ENG_COMPONENT(Sphere_Collider)
public:
    float Radius = 0.5f;  // in the object's local units

    World_Shape Compute_World_Shape() const override;
    // The world centre and radius of a sphere of `radius` about local `center` under `m`: the
    // numbers Compute_World_Shape gives, for the physics step to compute without a whole shape.
    static void World_Sphere(const Mat4& m, const Vec3& center, float radius, Vec3& world_center,
                             float& world_radius) {
        const float scale_sq = std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                                         glm::dot(Vec3(m[2]), Vec3(m[2]))});
        world_center = Vec3(m * Vec4(center, 1.0f));
        const float r = radius * std::sqrt(scale_sq);
        world_radius = r < 0 ? -r : r;
    }
    Shape_Inputs Inputs() const override { return {Center, Vec3(Radius, 0, 0)}; }
};

}  // namespace eng
