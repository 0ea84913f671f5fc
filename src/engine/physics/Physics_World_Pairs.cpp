// Physics_World's pair searches: around changed colliders or from every trigger, through the grid
// or, in a small world, by testing every slot outright.
#include <bit>
#include <cstring>

#include "engine/physics/Physics_World.h"

namespace eng {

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
    // Few slots: each searching body tests the bounds of every slot at once, in columns the
    // compiler turns into vector compares; what overlaps then goes through the pair rules of the
    // grid searches (of two searching bodies the lower slot takes the pair).
    const size_t count = bodies_.size();
    const size_t padded = (count + 7) & ~size_t(7);
    if (hits_.size() < padded)
        hits_.resize(padded, 0);
    uint8_t* const hits = hits_.data();
    const float* const xs = columns_.X.data();
    const float* const ys = columns_.Y.data();
    const float* const zs = columns_.Z.data();
    const float* const exs = columns_.Ex.data();
    const float* const eys = columns_.Ey.data();
    const float* const ezs = columns_.Ez.data();
    const Body* const bodies = bodies_.data();
    auto search_from = [&](uint32_t s, auto&& searching) {
        const Body& b = bodies[s];
        const float x = b.Center.x, y = b.Center.y, z = b.Center.z;
        const float ex = b.Extent.x, ey = b.Extent.y, ez = b.Extent.z;
        for (size_t j = 0; j < count; ++j)
            hits[j] = uint8_t(std::fabs(xs[j] - x) <= exs[j] + ex) & uint8_t(std::fabs(ys[j] - y) <= eys[j] + ey) &
                      uint8_t(std::fabs(zs[j] - z) <= ezs[j] + ez);
        const bool trigger = (b.Flags & kTrigger_Flag) != 0;
        for (size_t j = 0; j < padded; j += 8) {
            uint64_t word;
            std::memcpy(&word, hits + j, sizeof word);
            while (word) {
                const uint32_t c = uint32_t(j) + uint32_t(std::countr_zero(word) / 8);
                word &= word - 1;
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

}  // namespace eng
