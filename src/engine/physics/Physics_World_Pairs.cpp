// Physics_World's pair searches: around changed colliders or from every trigger, through the grid
// or, in a small world, by testing every slot outright.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics/Physics_World.h"

namespace eng {
namespace {

struct Bounds_Columns_View {
    const float *X, *Y, *Z, *Ex, *Ey, *Ez;
    const uint32_t *Group, *Flags;
};

// One searching body, made ready for testing four entries at a time.
struct Probe {
#if defined(__SSE2__)
    __m128 X, Y, Z, Ex, Ey, Ez;
    __m128i Group;
    Probe(const Vec3& c, const Vec3& e, uint32_t group, bool sphere)
        : X(_mm_set1_ps(c.x)),
          Y(_mm_set1_ps(c.y)),
          Z(_mm_set1_ps(c.z)),
          Ex(_mm_set1_ps(e.x)),
          Ey(_mm_set1_ps(e.y)),
          Ez(_mm_set1_ps(e.z)),
          Group(_mm_set1_epi32(int32_t(group))),
          Sphere(sphere) {}
#else
    Vec3 Centre, Extent;
    uint32_t Group;
    Probe(const Vec3& c, const Vec3& e, uint32_t group, bool sphere)
        : Centre(c), Extent(e), Group(group), Sphere(sphere) {}
#endif
    bool Sphere;
};

// Bit k: whether the bounds of entry j + k of the columns overlap the probe's (the same
// comparisons as Bounds_Overlap, so the same answers). The columns must hold j + 4 entries.
template <class Columns>
inline uint64_t Overlap_Mask4(const Columns& c, size_t j, const Probe& p) {
#if defined(__SSE2__)
    const __m128 sign = _mm_set1_ps(-0.0f);
    auto axis = [&](const float* at, const float* ext, __m128 centre, __m128 extent) {
        const __m128 d = _mm_andnot_ps(sign, _mm_sub_ps(_mm_loadu_ps(at + j), centre));
        return _mm_cmple_ps(d, _mm_add_ps(_mm_loadu_ps(ext + j), extent));
    };
    const __m128 x = axis(c.X, c.Ex, p.X, p.Ex);
    const __m128 y = axis(c.Y, c.Ey, p.Y, p.Ey);
    const __m128 z = axis(c.Z, c.Ez, p.Z, p.Ez);
    return uint64_t(_mm_movemask_ps(_mm_and_ps(x, _mm_and_ps(y, z))));
#else
    uint64_t mask = 0;
    for (size_t k = 0; k < 4; ++k) {
        const size_t i = j + k;
        // As ints, so that clang (the web build takes this path) accepts '&' without branches.
        const int hit = int(std::fabs(c.X[i] - p.Centre.x) <= c.Ex[i] + p.Extent.x) &
                        int(std::fabs(c.Y[i] - p.Centre.y) <= c.Ey[i] + p.Extent.y) &
                        int(std::fabs(c.Z[i] - p.Centre.z) <= c.Ez[i] + p.Extent.z);
        mask |= uint64_t(hit) << k;
    }
    return mask;
#endif
}

// What four entries j .. j + 3 of the columns are to a probe, bit k for entry j + k.
struct Lanes {
    uint32_t Pairs = 0;     // may pair: the bounds overlap, the objects differ, and if both are
                            // spheres they overlap (the numbers of Test_Pair, so the same answers)
    uint32_t Spheres = 0;   // both are spheres: a pair in Pairs is decided
    uint32_t Triggers = 0;  // the entry is a trigger
};

// The bounds are compared as in Bounds_Overlap, so they give the same answers. The columns must
// hold j + 4 entries; `sphere_flag` and `trigger_flag` are the bits of Flags that say so.
template <class Columns>
inline Lanes Test_Lanes4(const Columns& c, size_t j, const Probe& p, uint32_t sphere_flag,
                         uint32_t trigger_flag) {
    Lanes out;
#if defined(__SSE2__)
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 cx = _mm_loadu_ps(c.X + j), cy = _mm_loadu_ps(c.Y + j), cz = _mm_loadu_ps(c.Z + j);
    const __m128 ex = _mm_loadu_ps(c.Ex + j);
    const __m128 dx = _mm_sub_ps(cx, p.X), dy = _mm_sub_ps(cy, p.Y), dz = _mm_sub_ps(cz, p.Z);
    const __m128 bounds = _mm_and_ps(
        _mm_cmple_ps(_mm_andnot_ps(sign, dx), _mm_add_ps(ex, p.Ex)),
        _mm_and_ps(_mm_cmple_ps(_mm_andnot_ps(sign, dy), _mm_add_ps(_mm_loadu_ps(c.Ey + j), p.Ey)),
                   _mm_cmple_ps(_mm_andnot_ps(sign, dz), _mm_add_ps(_mm_loadu_ps(c.Ez + j), p.Ez))));
    const __m128i flags = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.Flags + j));
    const __m128i sphere_bit = _mm_set1_epi32(int32_t(sphere_flag));
    const __m128i trigger_bit = _mm_set1_epi32(int32_t(trigger_flag));
    const __m128 same_group = _mm_castsi128_ps(
        _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c.Group + j)), p.Group));
    __m128 both_spheres = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(flags, sphere_bit), sphere_bit));
    if (!p.Sphere)
        both_spheres = _mm_setzero_ps();
    // Squared distance summed x, y, then z, as glm::dot does; the radius is the x extent.
    const __m128 distance_sq =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
    const __m128 r = _mm_add_ps(p.Ex, ex);
    const __m128 apart = _mm_and_ps(both_spheres, _mm_cmpnlt_ps(distance_sq, _mm_mul_ps(r, r)));
    out.Pairs = uint32_t(_mm_movemask_ps(_mm_andnot_ps(_mm_or_ps(same_group, apart), bounds)));
    out.Spheres = uint32_t(_mm_movemask_ps(both_spheres));
    out.Triggers = uint32_t(
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(flags, trigger_bit), trigger_bit))));
#else
    for (size_t k = 0; k < 4; ++k) {
        const size_t i = j + k;
        // As ints, so that clang accepts '&' without branches.
        const int bounds = int(std::fabs(c.X[i] - p.Centre.x) <= c.Ex[i] + p.Extent.x) &
                           int(std::fabs(c.Y[i] - p.Centre.y) <= c.Ey[i] + p.Extent.y) &
                           int(std::fabs(c.Z[i] - p.Centre.z) <= c.Ez[i] + p.Extent.z);
        const bool both_spheres = p.Sphere && (c.Flags[i] & sphere_flag);
        bool apart = false;
        if (both_spheres) {
            const Vec3 between = p.Centre - Vec3(c.X[i], c.Y[i], c.Z[i]);
            const float r = p.Extent.x + c.Ex[i];
            apart = !(glm::dot(between, between) < r * r);
        }
        const int pair = bounds & int(c.Group[i] != p.Group) & int(!apart);
        out.Pairs |= uint32_t(pair) << k;
        out.Spheres |= uint32_t(both_spheres) << k;
        out.Triggers |= uint32_t((c.Flags[i] & trigger_flag) != 0) << k;
    }
#endif
    return out;
}

}  // namespace

// A search from every trigger only lists the pair; one around changes settles it at once.
inline void Physics_World::Contact_Found(uint32_t a, uint32_t b) {
    if (collecting_)
        found_.push_back(Pair_Table::Key(a, b));
    else
        Update_Contact(a, b);
}

// Inlined into the searches, where most pairs are two spheres decided in a few instructions.
inline void Physics_World::Test_Pair(uint32_t a, uint32_t b) {
    // Callers have checked the bounds.
    const Body& ba = bodies_[a];
    const Body& bb = bodies_[b];
    if (ba.Group == bb.Group)
        return;  // two colliders of one object
    if (ba.Flags & bb.Flags & kSphere_Flag) {
        const Vec3 between = ba.Center - bb.Center;
        const float r = ba.Extent.x + bb.Extent.x;
        if (!(glm::dot(between, between) < r * r))
            return;
    } else if (!shapes_[a].Overlaps(shapes_[b])) {
        return;
    }
    Contact_Found(a, b);
}

template <class Visit>
void Physics_World::Query_Grid(const Body& around, size_t max_runs, Visit&& visit) const {
    if (!grid_.Query(around.Center, around.Extent + Vec3(small_half_), max_runs, visit))
        for (uint32_t slot = 0; slot < bodies_.size(); ++slot)
            if (bodies_[slot].Flags & kGridded_Flag)
                visit(slot);
}

void Physics_World::Find_All_Pairs() {
    // Gridded triggers search the grid; of two gridded triggers the lower slot takes the pair.
    const size_t max_runs = std::max<size_t>(27, grid_.Size() / 4);
    const Body* const bodies = bodies_.data();
    auto search_from = [&](uint32_t t) {
        const Body& bt = bodies[t];
        if (!(bt.Flags & kTrigger_Flag))
            return;
        Query_Grid(bt, max_runs, [&](uint32_t c) {
            const Body& bc = bodies[c];
            if (c == t || ((bc.Flags & kTrigger_Flag) && c < t) || !Bounds_Overlap(bt, bc))
                return;
            Test_Pair(t, c);
        });
    };
    // Many bodies outgrow the cache: searching from each in cell order, neighbouring searches
    // read the same bodies. A few are all at hand, and slot order skips the empty cells.
    if (bodies_.size() > kCell_Order_From) {
        grid_.For_Each(search_from);
    } else {
        for (uint32_t slot = 0; slot < bodies_.size(); ++slot)
            if (bodies[slot].Flags & kGridded_Flag)
                search_from(slot);
    }
    // Wide bodies are not in the grid: each searches it, then pairs with the wide ones after it.
    for (size_t i = 0; i < large_.size(); ++i) {
        const uint32_t l = large_[i];
        const Body& bl = bodies[l];
        const bool l_trigger = (bl.Flags & kTrigger_Flag) != 0;
        auto visit = [&](uint32_t c) {
            const Body& bc = bodies[c];
            if ((l_trigger || (bc.Flags & kTrigger_Flag)) && Bounds_Overlap(bl, bc))
                Test_Pair(l, c);
        };
        Query_Grid(bl, max_runs, visit);
        for (size_t j = i + 1; j < large_.size(); ++j) visit(large_[j]);
    }
}

void Physics_World::Find_Changed_Pairs() {
    // Each changed collider searches the grid and the wide ones kept out of it. Of two changed
    // colliders the lower slot takes the pair (each finds the other when they overlap).
    const size_t max_runs = std::max<size_t>(27, grid_.Size() / 4);
    const Body* const bodies = bodies_.data();
    for (uint32_t slot : changed_) {
        if (!proxies_[slot].Active)
            continue;
        const Body& b = bodies[slot];
        const bool trigger = (b.Flags & kTrigger_Flag) != 0;
        auto visit = [&](uint32_t c) {
            const Body& bc = bodies[c];
            if (c == slot || !(trigger || (bc.Flags & kTrigger_Flag)))
                return;
            if (c < slot && proxies_[c].Changed)
                return;
            if (Bounds_Overlap(b, bc))
                Test_Pair(slot, c);
        };
        Query_Grid(b, max_runs, visit);
        for (uint32_t c : large_) visit(c);
    }
}

void Physics_World::Update_Contact(uint32_t a, uint32_t b) {
    Contact_Set::Contact* c = contacts_.Find(a, b);
    if (!c) {
        const Contact_Set::Contact& added = contacts_.Add(a, b, step_count_);
        Queue_Event(true, added.A, added.B, true, true);
        return;
    }
    if (c->Seen_Step == step_count_)
        return;
    c->Seen_Step = step_count_;
    // A side whose enter was held back (it was switched off while the events went out) hears it now.
    if (!c->Told_A || !c->Told_B)
        Queue_Event(true, c->A, c->B, !c->Told_A, !c->Told_B);
}

void Physics_World::Find_Pairs_Directly(bool from_every_trigger) {
    const Body* const bodies = bodies_.data();
    if (from_every_trigger) {
        // Everything is tested again: the pairs near enough to overlap are those kept from the
        // steps before, less and more those of the bodies that went further.
        near_.Update({columns_.X.data(), columns_.Y.data(), columns_.Z.data(), columns_.Ex.data(),
                      columns_.Ey.data(), columns_.Ez.data(), columns_.Group.data(), columns_.Flags.data(),
                      static_cast<uint32_t>(bodies_.size())});
        for (const Near_Pairs::Pair& p : near_.Pairs())
            if (Bounds_Overlap(bodies[p.A], bodies[p.B]))
                Test_Pair(p.A, p.B);
        return;
    }
    // A few changed: each tests the bounds of every slot, four at a time and without a branch, and
    // applies the pair rules of the grid searches to whole words of answers: a non-trigger pairs
    // only with triggers, and of two changed bodies the lower slot takes the pair. Only the
    // overlaps left branch.
    const size_t count = bodies_.size();
    const size_t padded = columns_.X.size();
    const Bounds_Columns_View columns{
        columns_.X.data(),  columns_.Y.data(),  columns_.Z.data(), columns_.Ex.data(),
        columns_.Ey.data(), columns_.Ez.data(), nullptr,           nullptr};
    // Per word of 64 slots: which are triggers, and which changed.
    const size_t words = (padded + 63) / 64;
    trigger_bits_.assign(words, 0);
    for (uint32_t slot = 0; slot < count; ++slot)
        trigger_bits_[slot / 64] |= uint64_t((bodies[slot].Flags & kTrigger_Flag) != 0) << (slot % 64);
    changed_bits_.assign(words, 0);
    for (uint32_t slot : changed_) changed_bits_[slot / 64] |= uint64_t(1) << (slot % 64);
    for (uint32_t s : changed_) {
        if (!proxies_[s].Active)
            continue;
        const Body& b = bodies[s];
        const bool trigger = (b.Flags & kTrigger_Flag) != 0;
        const Probe probe(b.Center, b.Extent, b.Group, (b.Flags & kSphere_Flag) != 0);
        for (size_t block = 0; block < padded; block += 64) {
            const size_t end = std::min(padded, block + 64);
            uint64_t hits = 0;
            for (size_t j = block; j < end; j += 4) hits |= Overlap_Mask4(columns, j, probe) << (j - block);
            // The slots of this block up to this one, itself included.
            const uint64_t up_to_self = s < block         ? 0
                                        : s - block >= 63 ? ~uint64_t(0)
                                                          : (uint64_t(2) << (s - block)) - 1;
            const size_t word = block / 64;
            hits &= (trigger ? ~uint64_t(0) : trigger_bits_[word]) & ~(changed_bits_[word] & up_to_self);
            for (; hits; hits &= hits - 1) Test_Pair(s, uint32_t(block) + uint32_t(std::countr_zero(hits)));
        }
    }
}

bool Physics_World::Sweep_Packed() {
    // Everything is searched from scratch: the bodies are sorted by cell once, so that searching
    // from each trigger in that order reads its neighbours side by side. The linked grid is not
    // kept on the way; the next step that searches around a few changes lays it out again.
    refile_ = true;
    Choose_Cell_Size();
    packed_slots_.clear();
    large_.clear();
    float small_half = 0;
    const Body* const bodies = bodies_.data();
    for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
        const Body& b = bodies[slot];
        if (!(b.Flags & kActive_Flag))
            continue;
        const float width = Width_Of(b);
        if (width > grid_limit_) {
            large_.push_back(slot);
        } else {
            packed_slots_.push_back(slot);
            small_half = std::max(small_half, 0.5f * width);
        }
    }
    if (!packed_.Build(grid_.Cell_Size(), bodies, packed_slots_.data(), packed_slots_.size()))
        return false;
    const Vec3 widen(small_half);
    const Packed_Grid::Columns packed = packed_.View();
    // Tests the body `b` (in slot `s`) against each packed item of the runs around it, four at a
    // time; `wanted(k, trigger)` says whether the pair with item k is this search's to take.
    auto search = [&](const Body& b, uint32_t s, auto&& wanted) {
        const Probe probe(b.Center, b.Extent, b.Group, (b.Flags & kSphere_Flag) != 0);
        packed_.For_Each_Run(b.Center, b.Extent + widen, [&](uint32_t begin, uint32_t end) {
            for (uint32_t j = begin; j < end; j += 4) {
                const Lanes lanes = Test_Lanes4(packed, j, probe, kSphere_Flag, kTrigger_Flag);
                // The lanes past the run's end masked off without a branch: run lengths come in
                // no pattern a predictor could learn.
                const uint32_t left = end - j;
                uint32_t pairs = lanes.Pairs & (left >= 4 ? 0xFu : (1u << left) - 1);
                for (; pairs; pairs &= pairs - 1) {
                    const int k = std::countr_zero(pairs);
                    const uint32_t item = j + uint32_t(k);
                    if (!wanted(item, ((lanes.Triggers >> k) & 1) != 0))
                        continue;
                    if ((lanes.Spheres >> k) & 1)
                        Contact_Found(s, packed.Id[item]);
                    else
                        Test_Pair(s, packed.Id[item]);
                }
            }
        });
    };
    // Of two packed triggers the lower slot takes the pair.
    const size_t count = packed_.Size();
    packed_triggers_.resize(count);
    uint32_t triggers = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // Listed without a branch: triggers and solids come in no predictable order.
        packed_triggers_[triggers] = i;
        triggers += (packed.Flags[i] & kTrigger_Flag) != 0;
    }
    for (uint32_t n = 0; n < triggers; ++n) {
        const uint32_t i = packed_triggers_[n];
        Body t;
        t.Center = Vec3(packed.X[i], packed.Y[i], packed.Z[i]);
        t.Extent = Vec3(packed.Ex[i], packed.Ey[i], packed.Ez[i]);
        t.Group = packed.Group[i];
        t.Flags = packed.Flags[i];
        const uint32_t id = packed.Id[i];
        // Itself is of its own object, which Test_Lanes4 leaves out.
        search(t, id, [&](uint32_t k, bool k_trigger) { return !(k_trigger && packed.Id[k] < id); });
    }
    // Wide bodies are not packed: each searches the packed ones, then pairs with the wide ones after it.
    for (size_t i = 0; i < large_.size(); ++i) {
        const uint32_t l = large_[i];
        const Body& bl = bodies[l];
        const bool l_trigger = (bl.Flags & kTrigger_Flag) != 0;
        search(bl, l, [&](uint32_t, bool k_trigger) { return l_trigger || k_trigger; });
        for (size_t j = i + 1; j < large_.size(); ++j) {
            const Body& bc = bodies[large_[j]];
            if ((l_trigger || (bc.Flags & kTrigger_Flag)) && Bounds_Overlap(bl, bc))
                Test_Pair(l, large_[j]);
        }
    }
    return true;
}

}  // namespace eng
