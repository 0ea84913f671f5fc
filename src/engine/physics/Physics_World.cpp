#include "engine/physics/Physics_World.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"

namespace eng {
namespace {

bool Layer_Matches(int layer, uint32_t mask) {
    if (mask == Physics_World::All_Layers) return true;
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

float Width_Of(const Aabb& b) {
    const Vec3 e = b.Max - b.Min;
    return std::max({e.x, e.y, e.z});
}

Aabb Expanded(const Aabb& b, float by) { return {b.Min - Vec3(by), b.Max + Vec3(by)}; }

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
    if (collider.world_) return;
    uint32_t slot;
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(proxies_.size());
        proxies_.emplace_back();
        contacts_.emplace_back();
    }
    Proxy& p = proxies_[slot];
    p = Proxy{};
    p.Owner = &collider;
    p.Serial = next_serial_++;
    p.Object = &collider.Object();
    contacts_[slot].clear();
    collider.world_ = this;
    collider.proxy_ = slot;
    ++collider_count_;
}

void Physics_World::Unregister(Collider& collider, bool tell_survivors) {
    if (collider.world_ != this) return;
    const uint32_t slot = collider.proxy_;
    const uint64_t serial = proxies_[slot].Serial;
    // The sides to tell, with their serials so they hear it in registration order.
    std::vector<std::pair<uint64_t, Ref<Collider>>> survivors;

    // Events of the delivery in progress that nobody has heard yet: exits still go to the other
    // side now, while this collider exists; enters are dropped (the contact is ending anyway).
    if (delivering_ != SIZE_MAX)
        for (size_t i = delivering_; i < events_.size(); ++i) {
            Event& e = events_[i];
            if (e.Serial_Lo != serial && e.Serial_Hi != serial) continue;
            const bool self_is_lo = e.Serial_Lo == serial;
            const bool other_pending = self_is_lo ? e.To_Hi : e.To_Lo;
            if (!e.Enter && other_pending)
                survivors.emplace_back(self_is_lo ? e.Serial_Hi : e.Serial_Lo, self_is_lo ? e.Hi : e.Lo);
            e.To_Lo = e.To_Hi = false;
        }
    // Contacts the other side was told about end now.
    for (const Contact& c : contacts_[slot]) {
        const Contact* back = Find_Contact(c.Other, serial);
        if (back && back->Told) survivors.emplace_back(c.Other_Serial, proxies_[c.Other].Owner);
        Remove_Contact(c.Other, serial);
    }
    contacts_[slot].clear();

    proxies_[slot] = Proxy{};
    free_slots_.push_back(slot);
    --collider_count_;
    collider.world_ = nullptr;
    collider.proxy_ = UINT32_MAX;

    if (!tell_survivors) return;
    std::sort(survivors.begin(), survivors.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [other_serial, ref] : survivors) {
        Collider* survivor = ref.Get();
        if (survivor && !Is_Going_Away(survivor->Object())) Tell_Components(*survivor, collider, false);
    }
}

// --- the step ---

// One step, in order: read every collider's state, file them in the broadphase, test candidate
// pairs (new overlaps queue enters), retire contacts no longer seen (queue exits), then deliver.
void Physics_World::Step(float /*fixed_delta*/) {
    if (delivering_ != SIZE_MAX) {
        engine_.Log().Error("Physics_World::Step called from a trigger callback; ignored");
        return;
    }
    ++step_count_;
    Sync_Proxies();
    Build_Broadphase();
    Find_Pairs();
    Collect_Ended_Contacts();
    Deliver_Events();
}

void Physics_World::Sync_Proxies() {
    active_.clear();
    for (uint32_t slot = 0; slot < proxies_.size(); ++slot) {
        Proxy& p = proxies_[slot];
        p.Active = false;
        if (!p.Owner || !p.Owner->Is_Participating()) continue;
        p.Shape = p.Owner->Compute_World_Shape();
        if (!p.Shape.Is_Valid()) continue;
        p.Bounds = p.Shape.Bounds();
        p.Width = Width_Of(p.Bounds);
        p.Trigger = p.Owner->Is_Trigger;
        p.Active = true;
        active_.push_back(slot);
    }
}

void Physics_World::Build_Broadphase() {
    small_.clear();
    large_.clear();
    small_half_ = 0;
    // Cells twice the median width: a typical query then visits eight cells, and a few outsized
    // volumes (tool zones) neither blow the cells up nor crowd them.
    widths_.clear();
    for (uint32_t slot : active_) widths_.push_back(proxies_[slot].Width);
    float cell = 1.0f;
    if (!widths_.empty()) {
        auto mid = widths_.begin() + static_cast<long>(widths_.size() / 2);
        std::nth_element(widths_.begin(), mid, widths_.end());
        cell = std::max(2.0f * *mid, 1e-4f);
    }
    for (uint32_t slot : active_) {
        const Proxy& p = proxies_[slot];
        if (p.Width > cell) {
            large_.push_back(slot);
        } else {
            small_.push_back(slot);
            small_half_ = std::max(small_half_, 0.5f * p.Width);
        }
    }
    grid_.Begin(cell, small_.size());
    for (uint32_t slot : small_) {
        const Aabb& b = proxies_[slot].Bounds;
        grid_.Add(slot, 0.5f * (b.Min + b.Max));
    }
    grid_.Finish();
}

// Calls visit(slot) for every gridded proxy whose bounds could overlap `bounds`.
template <class Visit>
void Physics_World::Visit_Small_Near(const Aabb& bounds, Visit&& visit) {
    // A gridded proxy's centre lies within its half width of its bounds, so widening the query by
    // the largest such half width reaches every centre that matters.
    const size_t max_cells = std::max<size_t>(27, small_.size());
    if (!grid_.Query(Expanded(bounds, small_half_), max_cells, visit))
        for (uint32_t slot : small_) visit(slot);
}

void Physics_World::Find_Pairs() {
    // Small triggers search the grid; of two small triggers the lower slot finds the pair.
    for (uint32_t t : small_) {
        if (!proxies_[t].Trigger) continue;
        Visit_Small_Near(proxies_[t].Bounds, [&](uint32_t c) {
            if (c == t || (proxies_[c].Trigger && c < t)) return;
            Test_Pair(t, c);
        });
    }
    // Wide proxies are not in the grid: each searches it, then the other wide ones after it.
    for (size_t i = 0; i < large_.size(); ++i) {
        const uint32_t l = large_[i];
        const bool l_trigger = proxies_[l].Trigger;
        Visit_Small_Near(proxies_[l].Bounds, [&](uint32_t c) {
            if (l_trigger || proxies_[c].Trigger) Test_Pair(l, c);
        });
        for (size_t j = i + 1; j < large_.size(); ++j)
            if (l_trigger || proxies_[large_[j]].Trigger) Test_Pair(l, large_[j]);
    }
}

void Physics_World::Test_Pair(uint32_t a, uint32_t b) {
    const Proxy& pa = proxies_[a];
    const Proxy& pb = proxies_[b];
    if (pa.Object == pb.Object) return;
    if (!pa.Bounds.Overlaps(pb.Bounds) || !pa.Shape.Overlaps(pb.Shape)) return;
    Contact* ca = Find_Contact(a, pb.Serial);
    if (!ca) {
        contacts_[a].push_back({b, pb.Serial, step_count_, false});
        contacts_[b].push_back({a, pa.Serial, step_count_, false});
        Queue_Event(true, a, b, true, true);
        return;
    }
    if (ca->Seen_Step == step_count_) return;
    Contact* cb = Find_Contact(b, pa.Serial);
    ca->Seen_Step = step_count_;
    cb->Seen_Step = step_count_;
    // A side whose enter was held back (it was switched off while the events went out) hears it now.
    if (!ca->Told || !cb->Told) Queue_Event(true, a, b, !ca->Told, !cb->Told);
}

void Physics_World::Collect_Ended_Contacts() {
    for (uint32_t a = 0; a < proxies_.size(); ++a) {
        std::vector<Contact>& list = contacts_[a];
        for (size_t i = 0; i < list.size();) {
            const Contact c = list[i];
            if (c.Seen_Step == step_count_) {
                ++i;
                continue;
            }
            const Contact* back = Find_Contact(c.Other, proxies_[a].Serial);
            const bool tell_other = back && back->Told;
            if (c.Told || tell_other) Queue_Event(false, a, c.Other, c.Told, tell_other);
            Remove_Contact(c.Other, proxies_[a].Serial);
            list[i] = list.back();
            list.pop_back();
        }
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

// --- delivery ---

void Physics_World::Deliver_Events() {
    // Exits before enters, so a volume moving from one zone to the next leaves before it arrives.
    std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
        if (x.Enter != y.Enter) return !x.Enter;
        return x.Serial_Lo != y.Serial_Lo ? x.Serial_Lo < y.Serial_Lo : x.Serial_Hi < y.Serial_Hi;
    });
    for (size_t i = 0; i < events_.size(); ++i) {
        delivering_ = i;
        for (int side = 0; side < 2; ++side) {
            // Re-read each time: a callback may have settled this event (by destroying a side).
            Event& e = events_[i];
            bool& pending = side == 0 ? e.To_Lo : e.To_Hi;
            if (!pending) continue;
            pending = false;
            const Ref<Collider> receiver = side == 0 ? e.Lo : e.Hi;
            const Ref<Collider> other = side == 0 ? e.Hi : e.Lo;
            Deliver(receiver, other, e.Enter);
        }
    }
    events_.clear();
    delivering_ = SIZE_MAX;
}

void Physics_World::Deliver(const Ref<Collider>& receiver, const Ref<Collider>& other, bool enter) {
    Collider* r = receiver.Get();
    Collider* o = other.Get();
    if (!r || !o) return;
    if (enter) {
        // A side switched off by an earlier callback raises no new contact; if it comes back while
        // still overlapping, the next step tells it then.
        if (r->world_ != this || o->world_ != this || !r->Is_Participating() || !o->Is_Participating()) return;
        Contact* c = Find_Contact(r->proxy_, proxies_[o->proxy_].Serial);
        if (!c) return;
        c->Told = true;
    }
    Tell_Components(*r, *o, enter);
}

void Physics_World::Tell_Components(Collider& receiver, Collider& other, bool enter) {
    const Scene_Object& object = receiver.Object();
    // Taken up front: a callback may add or destroy components of this very object.
    std::vector<Ref<Component>> targets;
    targets.reserve(object.Component_Count());
    for (size_t i = 0; i < object.Component_Count(); ++i)
        if (object.Component_At(i).Has_Awoken()) targets.emplace_back(&object.Component_At(i));
    const Ref<Collider> other_ref = &other;
    for (const Ref<Component>& target : targets) {
        Component* c = target.Get();
        if (!c) continue;
        if (!other_ref) break;  // destroyed by an earlier callback; `other` is gone
        if (enter)
            c->On_Trigger_Enter(other);
        else
            c->On_Trigger_Exit(other);
    }
}

bool Physics_World::Is_Going_Away(const Scene_Object& object) const {
    return engine_.Is_Shutting_Down() || object.Is_Being_Destroyed();
}

// --- contacts ---

Physics_World::Contact* Physics_World::Find_Contact(uint32_t proxy, uint64_t other_serial) {
    for (Contact& c : contacts_[proxy])
        if (c.Other_Serial == other_serial) return &c;
    return nullptr;
}

const Physics_World::Contact* Physics_World::Find_Contact(uint32_t proxy, uint64_t other_serial) const {
    for (const Contact& c : contacts_[proxy])
        if (c.Other_Serial == other_serial) return &c;
    return nullptr;
}

void Physics_World::Remove_Contact(uint32_t proxy, uint64_t other_serial) {
    std::vector<Contact>& list = contacts_[proxy];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Other_Serial == other_serial) {
            list[i] = list.back();
            list.pop_back();
            return;
        }
}

bool Physics_World::Is_Touching(const Collider& a, const Collider& b) const {
    if (a.world_ != this || b.world_ != this) return false;
    const Contact* c = Find_Contact(a.proxy_, proxies_[b.proxy_].Serial);
    return c && c->Told;
}

// --- queries ---

std::optional<Raycast_Hit> Physics_World::Raycast(const Ray& ray, float max_distance, uint32_t layer_mask,
                                                  bool hit_triggers) const {
    const float len = glm::length(ray.Direction);
    if (!(len > 0) || !std::isfinite(len) || !(max_distance >= 0)) return std::nullopt;
    Ray unit = ray;
    unit.Direction = ray.Direction / len;
    std::optional<Raycast_Hit> best;
    uint64_t best_serial = 0;
    // Every collider is tested: rays are few (a press picks a tool), and they must see objects
    // moved since the last step.
    for (const Proxy& p : proxies_) {
        if (!p.Owner || !p.Owner->Is_Participating()) continue;
        if ((p.Owner->Is_Trigger && !hit_triggers) || !Layer_Matches(p.Object->Layer, layer_mask)) continue;
        const World_Shape shape = p.Owner->Compute_World_Shape();
        if (!shape.Is_Valid()) continue;
        const float limit = best ? best->Distance : max_distance;
        const std::optional<Shape_Ray_Hit> hit = shape.Raycast(unit, limit);
        if (!hit) continue;
        if (best && (hit->Distance > best->Distance || (hit->Distance == best->Distance && p.Serial > best_serial)))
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
            if (!p.Owner || !p.Owner->Is_Participating()) continue;
            if ((p.Owner->Is_Trigger && !hit_triggers) || !Layer_Matches(p.Object->Layer, layer_mask)) continue;
            const World_Shape shape = p.Owner->Compute_World_Shape();
            if (shape.Is_Valid() && shape.Overlaps(probe)) found.emplace_back(p.Serial, p.Owner);
        }
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace eng
