// Physics_World's pair searches: around changed colliders or from every trigger, through the grid
// or, in a small world, by testing every slot outright.
#include <bit>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics/Physics_World.h"

namespace eng {
namespace {

struct Bounds_Columns_View {
    const float *X, *Y, *Z, *Ex, *Ey, *Ez;
};

// One searching body's bounds, made ready for testing four slots at a time.
struct Probe {
#if defined(__SSE2__)
    __m128 X, Y, Z, Ex, Ey, Ez;
    Probe(const Vec3& c, const Vec3& e)
        : X(_mm_set1_ps(c.x)),
          Y(_mm_set1_ps(c.y)),
          Z(_mm_set1_ps(c.z)),
          Ex(_mm_set1_ps(e.x)),
          Ey(_mm_set1_ps(e.y)),
          Ez(_mm_set1_ps(e.z)) {}
#else
    Vec3 Centre, Extent;
    Probe(const Vec3& c, const Vec3& e) : Centre(c), Extent(e) {}
#endif
};

// Bit k: whether the bounds of slot j + k overlap the probe's (the same comparisons as
// Bounds_Overlap, so the same answers). Columns are padded to whole groups of four.
inline uint64_t Overlap_Mask4(const Bounds_Columns_View& c, size_t j, const Probe& p) {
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

}  // namespace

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

void Physics_World::Test_Pair(uint32_t a, uint32_t b) {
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

void Physics_World::Contact_Found(uint32_t a, uint32_t b) {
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
    // Few slots: each searching body tests the bounds of every slot, four at a time; what
    // overlaps then goes through the pair rules of the grid searches (of two searching bodies the
    // lower slot takes the pair).
    const size_t count = bodies_.size();
    const Body* const bodies = bodies_.data();
    const Bounds_Columns_View columns{columns_.X.data(),  columns_.Y.data(),  columns_.Z.data(),
                                      columns_.Ex.data(), columns_.Ey.data(), columns_.Ez.data()};
    auto search_from = [&](uint32_t s, auto&& searching) {
        const Body& b = bodies[s];
        const bool trigger = (b.Flags & kTrigger_Flag) != 0;
        const Probe probe(b.Center, b.Extent);
        // Sixteen groups make one word of answers without a branch; only overlaps branch.
        for (size_t block = 0; block < count; block += 64) {
            const size_t end = std::min(count, block + 64);
            uint64_t hits = 0;
            for (size_t j = block; j < end; j += 4) hits |= Overlap_Mask4(columns, j, probe) << (j - block);
            for (; hits; hits &= hits - 1) {
                const uint32_t c = uint32_t(block) + uint32_t(std::countr_zero(hits));
                if (c == s || !(trigger || (bodies[c].Flags & kTrigger_Flag)) || (c < s && searching(c)))
                    continue;
                Test_Pair(s, c);
            }
        }
    };
    if (from_every_trigger) {
        auto is_trigger = [this](uint32_t c) { return (bodies_[c].Flags & kTrigger_Flag) != 0; };
        for (uint32_t slot = 0; slot < count; ++slot)
            if ((bodies[slot].Flags & (kActive_Flag | kTrigger_Flag)) == (kActive_Flag | kTrigger_Flag))
                search_from(slot, is_trigger);
    } else {
        auto is_changed = [this](uint32_t c) { return proxies_[c].Changed; };
        for (uint32_t slot : changed_)
            if (proxies_[slot].Active)
                search_from(slot, is_changed);
    }
}

bool Physics_World::Sweep_Packed() {
    // Everything is searched from scratch: the bodies are sorted by cell once, so that searching
    // from each trigger in that order reads its neighbours side by side. The linked grid is not
    // kept on the way; the next step that searches around a few changes lays it out again.
    refile_ = true;
    Choose_Cell_Size();
    packed_items_.clear();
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
            packed_items_.push_back({b.Center, b.Extent, slot, b.Flags});
            small_half = std::max(small_half, 0.5f * width);
        }
    }
    if (!packed_.Build(grid_.Cell_Size(), packed_items_.data(), packed_items_.size()))
        return false;
    const Vec3 widen(small_half);
    // Of two packed triggers the lower slot takes the pair.
    for (const Packed_Grid::Item& item : packed_.Items()) {
        if (!(item.Flags & kTrigger_Flag))
            continue;
        const Packed_Grid::Item t = item;  // a copy the compiler may keep in registers across Test_Pair
        packed_.Query(t.Center, t.Extent + widen, [&](const Packed_Grid::Item& c) {
            if (Bounds_Overlap(t, c) && c.Id != t.Id && !((c.Flags & kTrigger_Flag) && c.Id < t.Id))
                Test_Pair(t.Id, c.Id);
        });
    }
    // Wide bodies are not packed: each searches the packed ones, then pairs with the wide ones after it.
    for (size_t i = 0; i < large_.size(); ++i) {
        const uint32_t l = large_[i];
        const Body& bl = bodies[l];
        const bool l_trigger = (bl.Flags & kTrigger_Flag) != 0;
        packed_.Query(bl.Center, bl.Extent + widen, [&](const Packed_Grid::Item& c) {
            if ((l_trigger || (c.Flags & kTrigger_Flag)) && Bounds_Overlap(bl, c))
                Test_Pair(l, c.Id);
        });
        for (size_t j = i + 1; j < large_.size(); ++j) {
            const Body& bc = bodies[large_[j]];
            if ((l_trigger || (bc.Flags & kTrigger_Flag)) && Bounds_Overlap(bl, bc))
                Test_Pair(l, large_[j]);
        }
    }
    return true;
}

}  // namespace eng
