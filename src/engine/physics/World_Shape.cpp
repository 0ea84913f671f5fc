/*
 * Answers overlap and ray queries for spheres and oriented boxes, picking one free function by the
 * kinds involved. A mixed overlap pair is reordered so that the sphere comes first, which makes
 * the answer independent of which shape asks. The box routines measure offsets by dot products
 * with the box axes, so those axes must be unit length and perpendicular; ray distances likewise
 * count on a unit direction.
 */
#include "engine/physics/World_Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// A point inside the box comes back unchanged apart from rounding, because no projection is
// clamped, so a sphere centred there is at distance zero.
Vec3 Closest_Point_On_Box(const World_Shape& box, const Vec3& p) {
    const Vec3 d = p - box.Center;
    Vec3 q = box.Center;
    for (int i = 0; i < 3; ++i)
        q += std::clamp(glm::dot(d, box.Axis[i]), -box.Half[i], box.Half[i]) * box.Axis[i];
    return q;
}

bool Sphere_Sphere(const World_Shape& a, const World_Shape& b) {
    const Vec3 d = a.Center - b.Center;
    const float r = a.Radius + b.Radius;
    return glm::dot(d, d) < r * r;
}

// Squared lengths avoid a root: a sphere of radius 0.8 at (1.5, 1.5, 0) is nearest to (1, 1, 0) on
// a box of half size 1, and 0.5 < 0.64 overlaps.
bool Sphere_Box(const World_Shape& s, const World_Shape& box) {
    const Vec3 d = s.Center - Closest_Point_On_Box(box, s.Center);
    return glm::dot(d, d) < s.Radius * s.Radius;
}

// Separating axis test over the 15 candidate axes of two oriented boxes.
bool Box_Box(const World_Shape& a, const World_Shape& b) {
    // Cross products of nearly parallel edges are nearly zero; the epsilon keeps such axes from
    // reporting a separation that is only rounding.
    constexpr float kEpsilon = 1e-6f;
    float r[3][3], abs_r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The cosine between axis i of a and axis j of b; with these, each candidate axis is
            // tested in a's frame without building its vector.
            r[i][j] = glm::dot(a.Axis[i], b.Axis[j]);
            abs_r[i][j] = std::fabs(r[i][j]);
        }
    const Vec3 d = b.Center - a.Center;
    const float t[3] = {glm::dot(d, a.Axis[0]), glm::dot(d, a.Axis[1]), glm::dot(d, a.Axis[2])};
    const Vec3& ea = a.Half;
    const Vec3& eb = b.Half;
    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb[0] * abs_r[i][0] + eb[1] * abs_r[i][1] + eb[2] * abs_r[i][2];
        // Equality separates, so boxes of half size 1 with centres 2 apart along x only touch: 2
        // >= 1 + 1.
        if (std::fabs(t[i]) >= ra + rb)
            return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * abs_r[0][j] + ea[1] * abs_r[1][j] + ea[2] * abs_r[2][j];
        const float rb = eb[j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >= ra + rb)
            return false;
    }
    // Added only after the six face axes are done, so touching faces are still judged without the
    // padding.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) abs_r[i][j] += kEpsilon;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // Axis a_i x b_j.
            const float ra = ea[i1] * abs_r[i2][j] + ea[i2] * abs_r[i1][j];
            const float rb = eb[j1] * abs_r[i][j2] + eb[j2] * abs_r[i][j1];
            // The axis is not normalised, which is harmless as both sides scale with its length.
            // For parallel edges both sides would be 0 without the padding, and 0 >= 0 would
            // wrongly separate.
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= ra + rb)
                return false;
        }
    }
    return true;
}

std::optional<Shape_Ray_Hit> Ray_Sphere(const World_Shape& s, const Ray& ray, float max_distance) {
    // In double: far-away spheres would square past the float range, and the NaN-safe comparisons
    // below turn anything left over into a miss.
    const glm::dvec3 m = glm::dvec3(ray.Origin) - glm::dvec3(s.Center);
    const glm::dvec3 d(ray.Direction);
    const double r = s.Radius;
    const double c = glm::dot(m, m) - r * r;
    if (!(c > 0))
        return std::nullopt;  // starts inside
    const double b = glm::dot(m, d);
    if (!(b < 0))
        return std::nullopt;  // outside and pointing away
    // Quarter discriminant of t*t + 2*b*t + c = 0. For radius 1 centred 5 ahead, b = -5 and c =
    // 24, so disc = 1 and the nearer root is 5 - 1 = 4.
    const double disc = b * b - c;
    if (!(disc >= 0))
        return std::nullopt;
    const double t = std::max(0.0, -b - std::sqrt(disc));
    if (!(t <= max_distance))
        return std::nullopt;
    Shape_Ray_Hit hit;
    hit.Distance = static_cast<float>(t);
    const Vec3 n = ray.Point_At(hit.Distance) - s.Center;
    const float len = glm::length(n);
    // A zero radius can put the hit point on the centre, leaving no direction to normalise, so the
    // normal faces back along the ray.
    hit.Normal = len > 0 ? n / len : -ray.Direction;
    return hit;
}

// Clips the ray against three slabs, keeping the latest entry and the earliest exit; once entry
// passes exit, the ray misses.
std::optional<Shape_Ray_Hit> Ray_Box(const World_Shape& box, const Ray& ray, float max_distance) {
    const Vec3 m = ray.Origin - box.Center;
    float t_enter = -std::numeric_limits<float>::infinity();
    float t_exit = std::numeric_limits<float>::infinity();
    int enter_axis = -1;
    float enter_sign = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(m, box.Axis[i]);
        const float d = glm::dot(ray.Direction, box.Axis[i]);
        const float h = box.Half[i];
        if (std::fabs(o) > h)
            inside = false;
        if (std::fabs(d) < 1e-12f) {
            if (std::fabs(o) > h)
                return std::nullopt;  // parallel to this slab and outside it
            continue;
        }
        float t0 = (-h - o) / d;
        float t1 = (h - o) / d;
        float sign = -1;  // entering through the negative face
        // A ray running against the axis meets the positive face first, so the distances swap and
        // the normal's sign flips with them.
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > t_enter) {
            t_enter = t0;
            enter_axis = i;
            enter_sign = sign;
        }
        t_exit = std::min(t_exit, t1);
        if (t_enter > t_exit)
            return std::nullopt;
    }
    // A negative entry means the box lies behind the origin; enter_axis stays -1 if every slab was
    // skipped as parallel, as with a zero direction.
    if (inside || enter_axis < 0 || !(t_enter >= 0 && t_enter <= max_distance))
        return std::nullopt;
    Shape_Ray_Hit hit;
    hit.Distance = t_enter;
    hit.Normal = box.Axis[enter_axis] * enter_sign;
    return hit;
}

}  // namespace

World_Shape World_Shape::Make_Box(const Vec3& center, const Vec3 axes[3], const Vec3& half) {
    World_Shape s;
    s.Type = Kind::Box;
    s.Center = center;
    for (int i = 0; i < 3; ++i) s.Axis[i] = axes[i];
    // Half sizes must not be negative, since std::clamp in Closest_Point_On_Box needs its low
    // bound at or below its high one.
    s.Half = glm::abs(half);
    return s;
}

bool World_Shape::Overlaps(const World_Shape& o) const {
    if (Type == Kind::Sphere)
        return o.Type == Kind::Sphere ? Sphere_Sphere(*this, o) : Sphere_Box(*this, o);
    return o.Type == Kind::Sphere ? Sphere_Box(o, *this) : Box_Box(*this, o);
}

std::optional<Shape_Ray_Hit> World_Shape::Raycast(const Ray& ray, float max_distance) const {
    return Type == Kind::Sphere ? Ray_Sphere(*this, ray, max_distance) : Ray_Box(*this, ray, max_distance);
}

}  // namespace eng
