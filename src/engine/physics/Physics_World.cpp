#include "engine/physics/Physics_World.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Box_Collider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Sphere_Collider.h"

namespace eng {
namespace {

// Ask the cache for a line that will be read soon.
inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

}  // namespace

Physics_World::Physics_World(Engine& engine) : engine_(engine) { engine.Add_Fixed_Step_System(*this); }

Physics_World::~Physics_World() {
    for (Proxy& p : proxies_)
        if (p.Owner) {
            p.Owner->world_ = nullptr;
            p.Owner->proxy_ = UINT32_MAX;
        }
}

// --- registration ---

void Physics_World::Register(Collider& collider) {
    if (collider.world_)
        return;
    uint32_t slot;
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(proxies_.size());
        proxies_.emplace_back();
        bodies_.emplace_back();
        shapes_.emplace_back();
        cells_.emplace_back();
        // Whole groups of four, the spare ones overlapping nothing.
        const size_t groups = (proxies_.size() + 3) / 4 * 4;
        for (std::vector<float>* column :
             {&columns_.X, &columns_.Y, &columns_.Z, &columns_.Ex, &columns_.Ey, &columns_.Ez})
            column->resize(groups, column == &columns_.X ? kNo_Bounds : 0.0f);
        columns_.Group.resize(groups, 0u);
        columns_.Flags.resize(groups, 0u);
    }
    columns_.X[slot] = kNo_Bounds;
    Proxy& p = proxies_[slot];
    p = Proxy{};
    p.Owner = &collider;
    p.Serial = next_serial_++;
    p.Object = &collider.Object();
    p.Kind = dynamic_cast<const Sphere_Collider*>(&collider) ? kKind_Sphere
             : dynamic_cast<const Box_Collider*>(&collider)  ? kKind_Box
                                                             : kKind_Other;
    bodies_[slot] = Body{};
    bodies_[slot].Group = collider.Object().Get_Handle().index;
    shapes_[slot] = World_Shape{};
    collider.world_ = this;
    collider.proxy_ = slot;
    ++collider_count_;
}

void Physics_World::Unregister(Collider& collider, bool tell_survivors) {
    if (collider.world_ != this)
        return;
    const uint32_t slot = collider.proxy_;
    const uint64_t serial = proxies_[slot].Serial;
    // The sides to tell, with their serials so they hear it in registration order.
    std::vector<std::pair<uint64_t, Ref<Collider>>> survivors;

    // Events of the delivery in progress that nobody has heard yet: exits still go to the other
    // side now, while this collider exists; enters are dropped (the contact is ending anyway).
    if (delivering_ != SIZE_MAX)
        for (size_t i = delivering_; i < events_.size(); ++i) {
            Event& e = events_[i];
            if (e.Serial_Lo != serial && e.Serial_Hi != serial)
                continue;
            const bool self_is_lo = e.Serial_Lo == serial;
            const bool other_pending = self_is_lo ? e.To_Hi : e.To_Lo;
            if (!e.Enter && other_pending)
                survivors.emplace_back(self_is_lo ? e.Serial_Hi : e.Serial_Lo, self_is_lo ? e.Hi : e.Lo);
            e.To_Lo = e.To_Hi = false;
        }
    // Contacts the other side was told about end now.
    while (!contacts_.Partners(slot).empty()) {
        const uint32_t other = contacts_.Partners(slot).back();
        if (contacts_.Find(slot, other)->Told(other))
            survivors.emplace_back(proxies_[other].Serial, proxies_[other].Owner);
        contacts_.Remove(slot, other);
    }

    grid_.Remove(slot);
    large_dirty_ |= (bodies_[slot].Flags & kLarge_Flag) != 0;
    proxies_[slot] = Proxy{};
    bodies_[slot] = Body{};
    columns_.X[slot] = kNo_Bounds;
    free_slots_.push_back(slot);
    --collider_count_;
    collider.world_ = nullptr;
    collider.proxy_ = UINT32_MAX;

    if (!tell_survivors)
        return;
    std::sort(survivors.begin(), survivors.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [other_serial, ref] : survivors) {
        Collider* survivor = ref.Get();
        if (survivor && !Is_Going_Away(survivor->Object()))
            Tell_Components(*survivor, collider, false);
    }
}

// --- the step ---

// One step, in order: poll every collider and note which changed (their bodies take the new
// bounds), bring the broadphase up to date, re-test the pairs of changed colliders (new overlaps
// queue enters), retire their contacts no longer seen (queue exits), then deliver. Contacts between unchanged colliders stand as they
// are, so a still scene costs the poll alone.
void Physics_World::Step(float /*fixed_delta*/) {
    if (delivering_ != SIZE_MAX) {
        engine_.Log().Error("Physics_World::Step called from a trigger callback; ignored");
        return;
    }
    ++step_count_;
    Sync_Proxies();
    if (!changed_.empty()) {
        // When many changed, searching from every trigger beats searching around each change.
        const bool from_every_trigger = changed_.size() * 2 > trigger_count_;
        collecting_ = from_every_trigger;
        found_.clear();
        if (bodies_.size() <= kDirect_Up_To) {
            // A grid costs more than it saves here; it is laid out when the world outgrows this.
            refile_ = true;
            Find_Pairs_Directly(from_every_trigger);
        } else if (!from_every_trigger || !Sweep_Packed()) {
            Update_Broadphase();
            if (from_every_trigger)
                Find_All_Pairs();
            else
                Find_Changed_Pairs();
        }
        collecting_ = false;
        if (from_every_trigger)
            Settle_Found_Contacts();
        else
            Collect_Ended_Contacts();
    }
    Deliver_Events();
}

Collider::Shape_Inputs Physics_World::Inputs_Of(const Proxy& p) {
    // The two engine shapes are asked directly (their classes are final); others virtually.
    switch (p.Kind) {
        case kKind_Sphere: return static_cast<const Sphere_Collider*>(p.Owner)->Inputs();
        case kKind_Box: return static_cast<const Box_Collider*>(p.Owner)->Inputs();
        default: return p.Owner->Inputs();
    }
}

// A changed collider's body takes its new bounds and flags; its filing bits stay until the grid
// files it anew. Inlined into the poll, while the slot's lines are at hand.
inline void Physics_World::Update_Body(uint32_t slot) {
    const Proxy& p = proxies_[slot];
    Body& b = bodies_[slot];
    const uint32_t filed = b.Flags & (kGridded_Flag | kLarge_Flag);
    if (!p.Active) {
        b.Flags = filed;
        columns_.X[slot] = kNo_Bounds;
        return;
    }
    const World_Shape& shape = shapes_[slot];
    const bool sphere = shape.Type == World_Shape::Kind::Sphere;
    b.Center = shape.Center;
    b.Extent = sphere ? Vec3(shape.Radius) : shape.Extent();
    b.Flags = filed | kActive_Flag | (p.Trigger ? kTrigger_Flag : 0u) | (sphere ? kSphere_Flag : 0u);
    columns_.Group[slot] = b.Group;
    columns_.Flags[slot] = b.Flags;
    columns_.X[slot] = b.Center.x;
    columns_.Y[slot] = b.Center.y;
    columns_.Z[slot] = b.Center.z;
    columns_.Ex[slot] = b.Extent.x;
    columns_.Ey[slot] = b.Extent.y;
    columns_.Ez[slot] = b.Extent.z;
}

void Physics_World::Sync_Proxies() {
    changed_.clear();
    active_count_ = 0;
    trigger_count_ = 0;
    Proxy* const proxies = proxies_.data();
    const uint32_t count = static_cast<uint32_t>(proxies_.size());
    for (uint32_t slot = 0; slot < count; ++slot) {
        // Colliders and objects live wherever the scene put them: ask for them a few slots ahead.
        if (slot + kPrefetch_Ahead < count) {
            const Proxy& ahead = proxies[slot + kPrefetch_Ahead];
            if (ahead.Owner) {  // a freed slot has no collider, and offsetting null is undefined
                // The lines polled: the component's head (its enabled flag), the collider's own
                // fields, and the object's layer with its activity flags and transform version beside it.
                const char* const owner = reinterpret_cast<const char*>(ahead.Owner);
                const char* const fields = reinterpret_cast<const char*>(&ahead.Owner->Is_Trigger);
                Prefetch(owner);
                Prefetch(owner + 31);
                Prefetch(fields);
                Prefetch(fields + 31);
                Prefetch(&ahead.Object->Layer);
            }
        }
        Proxy& p = proxies[slot];
        Collider* const owner = p.Owner;
        if (!owner)
            continue;
        bool active = owner->Enabled() && p.Object->Active_In_Hierarchy();
        bool trigger = false;
        bool moved = false;
        if (active) {
            const uint32_t version = p.Object->Transform_Version();
            const Collider::Shape_Inputs inputs = Inputs_Of(p);
            if (!p.Shape_Known || version != p.Transform_Version || !(inputs == p.Inputs)) {
                World_Shape& last = shapes_[slot];
                if (p.Kind == kKind_Sphere) {
                    // Spheres, most colliders, are computed in place: centre and radius alone.
                    Vec3 center;
                    float radius;
                    Sphere_Collider::World_Sphere(p.Object->Local_To_World(), inputs.Center, inputs.Size.x,
                                                  center, radius);
                    moved = last.Type != World_Shape::Kind::Sphere || center != last.Center ||
                            radius != last.Radius;
                    last.Type = World_Shape::Kind::Sphere;
                    last.Center = center;
                    last.Radius = radius;
                    p.Valid = std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z) &&
                              std::isfinite(radius);
                } else {
                    const World_Shape shape = owner->Compute_World_Shape();
                    moved = !shape.Same_As(last);
                    last = shape;
                    p.Valid = shape.Is_Valid();
                }
                p.Transform_Version = version;
                p.Inputs = inputs;
                p.Shape_Known = true;
            }
            active = p.Valid;
            trigger = owner->Is_Trigger;
        }
        p.Changed = p.Recheck || active != p.Active || (active && (trigger != p.Trigger || moved));
        p.Recheck = false;
        p.Active = active;
        if (active) {
            p.Trigger = trigger;
            trigger_count_ += trigger;
            ++active_count_;
        }
        if (p.Changed) {
            changed_.push_back(slot);
            Update_Body(slot);
        }
    }
}

void Physics_World::Update_Broadphase() {
    Choose_Cell_Size();
    if (refile_) {
        Refile();
        return;
    }
    // Only changed bodies are filed anew, and only those that changed cell or class move.
    for (uint32_t slot : changed_) {
        Body& b = bodies_[slot];
        if (!(b.Flags & kActive_Flag)) {
            if (b.Flags & kGridded_Flag)
                grid_.Remove(slot);
            large_dirty_ |= (b.Flags & kLarge_Flag) != 0;
            b.Flags &= ~(kGridded_Flag | kLarge_Flag);
            continue;
        }
        const float width = Width_Of(b);
        if (width > grid_limit_) {
            if (b.Flags & kGridded_Flag)
                grid_.Remove(slot);
            large_dirty_ |= !(b.Flags & kLarge_Flag);
            b.Flags = (b.Flags & ~kGridded_Flag) | kLarge_Flag;
            continue;
        }
        small_half_ = std::max(small_half_, 0.5f * width);
        large_dirty_ |= (b.Flags & kLarge_Flag) != 0;
        const Cell_Key key = grid_.Key_Of(b.Center);
        const bool filed = (b.Flags & kGridded_Flag) ? (key == cells_[slot] || grid_.Move(slot, key))
                                                     : grid_.Insert(slot, key);
        b.Flags = (b.Flags & ~kLarge_Flag) | kGridded_Flag;
        cells_[slot] = key;
        if (!filed) {
            // Out of the grid's block: lay it out again around everything.
            Refile();
            return;
        }
    }
    if (large_dirty_) {
        large_dirty_ = false;
        large_.clear();
        for (uint32_t slot = 0; slot < bodies_.size(); ++slot)
            if (bodies_[slot].Flags & kLarge_Flag)
                large_.push_back(slot);
    }
}

void Physics_World::Choose_Cell_Size() {
    // Sizes from the median width, so a few outsized volumes (tool zones) neither blow the cells
    // up nor crowd them: cells of 1.5 medians (measured best from a level up to 10,000 colliders),
    // and volumes up to two medians wide filed in the grid, wider ones kept out. The median is
    // refreshed now and then; a stale one only costs speed, as the split uses current widths.
    if (active_count_ == 0 || !(step_count_ >= cell_refresh_step_ || active_count_ > 2 * cell_for_count_ ||
                                2 * active_count_ < cell_for_count_))
        return;
    widths_.clear();
    for (const Body& b : bodies_)
        if (b.Flags & kActive_Flag)
            widths_.push_back(Width_Of(b));
    if (widths_.empty())
        return;
    auto mid = widths_.begin() + static_cast<long>(widths_.size() / 2);
    std::nth_element(widths_.begin(), mid, widths_.end());
    const float cell = std::max(1.5f * *mid, 1e-4f);
    const float limit = std::max(2.0f * *mid, 1e-4f);
    if (cell != grid_.Cell_Size() || limit != grid_limit_) {
        grid_.Set_Cell_Size(cell);
        grid_limit_ = limit;
        refile_ = true;
    }
    // The widening of grid queries only ever grows between refreshes; shrink it to what is filed.
    small_half_ = 0;
    for (float w : widths_)
        if (w <= grid_limit_)
            small_half_ = std::max(small_half_, 0.5f * w);
    cell_for_count_ = active_count_;
    cell_refresh_step_ = step_count_ + 32;
}

void Physics_World::Refile() {
    refile_ = false;
    large_dirty_ = false;
    gridded_.clear();
    gridded_keys_.clear();
    large_.clear();
    small_half_ = 0;
    for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
        Body& b = bodies_[slot];
        b.Flags &= ~(kGridded_Flag | kLarge_Flag);
        if (!(b.Flags & kActive_Flag))
            continue;
        const float width = Width_Of(b);
        if (width > grid_limit_) {
            b.Flags |= kLarge_Flag;
            large_.push_back(slot);
        } else {
            b.Flags |= kGridded_Flag;
            small_half_ = std::max(small_half_, 0.5f * width);
            cells_[slot] = grid_.Key_Of(b.Center);
            gridded_.push_back(slot);
            gridded_keys_.push_back(cells_[slot]);
        }
    }
    grid_.Build(gridded_.data(), gridded_keys_.data(), gridded_.size());
}

void Physics_World::Settle_Found_Contacts() {
    // Every overlap was found: what was not is over, and a side held back from an enter hears it.
    contacts_.Assign(
        found_, step_count_,
        [&](const Contact_Set::Contact& c) { Queue_Event(true, c.A, c.B, !c.Told_A, !c.Told_B); },
        [&](const Contact_Set::Contact& c) {
            if (c.Told_A || c.Told_B)
                Queue_Event(false, c.A, c.B, c.Told_A, c.Told_B);
        },
        [&](const Contact_Set::Contact& c) { Queue_Event(true, c.A, c.B, true, true); });
}

void Physics_World::Collect_Ended_Contacts() {
    // Only contacts of changed colliders can have ended; the others were not looked at.
    ended_.clear();
    for (uint32_t slot : changed_)
        for (uint32_t other : contacts_.Partners(slot))
            if (contacts_.Find(slot, other)->Seen_Step != step_count_ &&
                (other > slot || !proxies_[other].Changed))
                ended_.emplace_back(slot, other);
    for (const auto& [a, b] : ended_) {
        const Contact_Set::Contact c = *contacts_.Find(a, b);
        if (c.Told_A || c.Told_B)
            Queue_Event(false, c.A, c.B, c.Told_A, c.Told_B);
        contacts_.Remove(a, b);
    }
}

void Physics_World::Queue_Event(bool enter, uint32_t a, uint32_t b, bool to_a, bool to_b) {
    const Proxy& pa = proxies_[a];
    const Proxy& pb = proxies_[b];
    Event e;
    e.Enter = enter;
    const bool a_first = pa.Serial < pb.Serial;
    const Proxy& lo = a_first ? pa : pb;
    const Proxy& hi = a_first ? pb : pa;
    e.Serial_Lo = lo.Serial;
    e.Serial_Hi = hi.Serial;
    e.Lo = lo.Owner;
    e.Hi = hi.Owner;
    e.To_Lo = a_first ? to_a : to_b;
    e.To_Hi = a_first ? to_b : to_a;
    events_.push_back(e);
}

}  // namespace eng
