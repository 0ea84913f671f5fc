// World_Shape: a collider's volume in world space (sphere or oriented box) with its overlap and ray tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/scene/Transform_Math.h"

namespace eng {

// An axis-aligned box in world space.
struct Aabb {
    Vec3 Min{0.0f};
    Vec3 Max{0.0f};
    bool Overlaps(const Aabb& o) const {
        return Min.x <= o.Max.x && o.Min.x <= Max.x && Min.y <= o.Max.y && o.Min.y <= Max.y &&
               Min.z <= o.Max.z && o.Min.z <= Max.z;
    }
};

// Where a ray enters a shape.
struct Shape_Ray_Hit {
    float Distance = 0;
    Vec3 Normal{0.0f};
};

struct World_Shape {
    enum class Kind : uint8_t { Sphere, Box };

    Kind Type = Kind::Sphere;
    Vec3 Center{0.0f};
    float Radius = 0;  // spheres
    // Boxes: unit axes (the object's world rotation) and half sizes along them, in world units.
    Vec3 Axis[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    Vec3 Half{0.0f};

    static World_Shape Make_Sphere(const Vec3& center, float radius) {
        World_Shape s;
        s.Center = center;
        s.Radius = radius < 0 ? -radius : radius;
        return s;
    }
    static World_Shape Make_Box(const Vec3& center, const Vec3 axes[3], const Vec3& half);

    // False for shapes with non-finite numbers, which take no part in anything.
    bool Is_Valid() const {
        bool finite = std::isfinite(Center.x) && std::isfinite(Center.y) && std::isfinite(Center.z);
        if (Type == Kind::Sphere)
            return finite && std::isfinite(Radius);
        for (int i = 0; i < 3; ++i)
            finite = finite && std::isfinite(Half[i]) && std::isfinite(Axis[i].x) &&
                     std::isfinite(Axis[i].y) && std::isfinite(Axis[i].z);
        return finite;
    }
    // Half sizes of the world-axis bounds.
    Vec3 Extent() const {
        if (Type == Kind::Sphere)
            return Vec3(Radius);
        return glm::abs(Axis[0]) * Half.x + glm::abs(Axis[1]) * Half.y + glm::abs(Axis[2]) * Half.z;
    }
    Aabb Bounds() const { return {Center - Extent(), Center + Extent()}; }
    // The same volume, number for number.
    bool Same_As(const World_Shape& o) const {
        if (Type != o.Type || Center != o.Center)
            return false;
        if (Type == Kind::Sphere)
            return Radius == o.Radius;
        return Half == o.Half && Axis[0] == o.Axis[0] && Axis[1] == o.Axis[1] && Axis[2] == o.Axis[2];
    }
    // True when the volumes share interior points; shapes that only touch do not overlap.
    bool Overlaps(const World_Shape& other) const;
    // Nearest entry of `ray` (unit direction) within `max_distance`. A ray that starts inside
    // the shape does not hit it, so a camera inside a large zone can still pick what lies beyond.
    std::optional<Shape_Ray_Hit> Raycast(const Ray& ray, float max_distance) const;
};

}  // namespace eng
