// Physics_World's spatial queries: raycasts and sphere overlaps against the registered colliders.
#include "engine/physics/Physics_World.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Box_Collider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Sphere_Collider.h"

namespace eng {
namespace {

// All_Layers is tested first, so it accepts even a layer outside 0..31. Any other mask needs the
// range check, because shifting a 32-bit value by a negative count or by 32 or more is undefined.
// Layer 8 against mask 1u << 9 gives 512 >> 8 = 2, whose low bit is 0: no match.
bool Layer_Matches(int layer, uint32_t mask) {
    if (mask == Physics_World::All_Layers)
        return true;
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

}  // namespace

// Shared filter of both queries; nullopt means skip this collider. The shape is computed last, on
// each call, so rejected colliders cost little and moved ones are seen where they are now.
std::optional<World_Shape> Physics_World::Query_Shape(const Proxy& p, uint32_t layer_mask,
                                                      bool hit_triggers) {
    if (!p.Owner || !p.Owner->Is_Participating())
        return std::nullopt;
    if ((p.Owner->Is_Trigger && !hit_triggers) || !Layer_Matches(p.Object->Layer, layer_mask))
        return std::nullopt;
    World_Shape shape = p.Owner->Compute_World_Shape();
    if (!shape.Is_Valid())
        return std::nullopt;
    return shape;
}

std::optional<Raycast_Hit> Physics_World::Raycast(const Ray& ray, float max_distance, uint32_t layer_mask,
                                                  bool hit_triggers) const {
    const float len = glm::length(ray.Direction);
    const bool origin_finite =
        std::isfinite(ray.Origin.x) && std::isfinite(ray.Origin.y) && std::isfinite(ray.Origin.z);
    // The negated comparisons also reject NaN, which fails every comparison; an infinite
    // max_distance passes.
    if (!origin_finite || !(len > 0) || !std::isfinite(len) || !(max_distance >= 0))
        return std::nullopt;
    Ray unit = ray;
    // With a unit direction, distances are in world units however long the caller's vector was.
    unit.Direction = ray.Direction / len;
    std::optional<Raycast_Hit> best;
    uint64_t best_serial = 0;
    // Every collider is tested: rays are few (a press picks a tool), and they must see objects
    // moved since the last step.
    for (const Proxy& p : proxies_) {
        const std::optional<World_Shape> shape = Query_Shape(p, layer_mask, hit_triggers);
        if (!shape)
            continue;
        // The best hit so far shortens the ray for the colliders still to come.
        const float limit = best ? best->Distance : max_distance;
        const std::optional<Shape_Ray_Hit> hit = shape->Raycast(unit, limit);
        if (!hit)
            continue;
        // At equal distance the lower serial wins, so the result does not depend on the order of
        // proxies_.
        if (best &&
            (hit->Distance > best->Distance || (hit->Distance == best->Distance && p.Serial > best_serial)))
            continue;
        best = Raycast_Hit{p.Owner, unit.Point_At(hit->Distance), hit->Normal, hit->Distance};
        best_serial = p.Serial;
    }
    return best;
}

std::vector<Collider*> Physics_World::Overlap_Sphere(const Vec3& centre, float radius, uint32_t layer_mask,
                                                     bool hit_triggers) const {
    std::vector<std::pair<uint64_t, Collider*>> found;
    const World_Shape probe = World_Shape::Make_Sphere(centre, radius);
    if (probe.Is_Valid())
        for (const Proxy& p : proxies_) {
            const std::optional<World_Shape> shape = Query_Shape(p, layer_mask, hit_triggers);
            if (shape && shape->Overlaps(probe))
                found.emplace_back(p.Serial, p.Owner);
        }
    // A reused slot can put a later collider earlier in proxies_; sorting by serial restores
    // registration order.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace eng
