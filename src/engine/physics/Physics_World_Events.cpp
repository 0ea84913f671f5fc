// Physics_World's delivery of queued trigger events to the colliders' objects and components.
#include "engine/physics/Physics_World.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace eng {

void Physics_World::Deliver_Events() {
    // Exits before enters, so a volume moving from one zone to the next leaves before it arrives.
    std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
        if (x.Enter != y.Enter)
            return !x.Enter;
        return x.Serial_Lo != y.Serial_Lo ? x.Serial_Lo < y.Serial_Lo : x.Serial_Hi < y.Serial_Hi;
    });
    for (size_t i = 0; i < events_.size(); ++i) {
        delivering_ = i;
        for (int side = 0; side < 2; ++side) {
            // Re-read each time: a callback may have settled this event (by destroying a side).
            Event& e = events_[i];
            bool& pending = side == 0 ? e.To_Lo : e.To_Hi;
            if (!pending)
                continue;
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
    if (!r || !o)
        return;
    if (enter) {
        // A side switched off by an earlier callback raises no new contact; if it comes back while
        // still overlapping, the next step tells it then.
        if (r->world_ != this || o->world_ != this)
            return;
        if (!r->Is_Participating() || !o->Is_Participating()) {
            proxies_[r->proxy_].Recheck = proxies_[o->proxy_].Recheck = true;
            return;
        }
        Contact_Set::Contact* c = contacts_.Find(r->proxy_, o->proxy_);
        if (!c)
            return;
        contacts_.Tell(*c, r->proxy_);
    }
    Tell_Components(*r, *o, enter);
}

void Physics_World::Tell_Components(Collider& receiver, Collider& other, bool enter) {
    if (observer_)
        observer_(receiver, other, enter);
    const Scene_Object& object = receiver.Object();
    // Taken up front: a callback may add or destroy components of this very object. Objects
    // rarely carry more than a few, so they fit on the stack.
    constexpr size_t kInline = 8;
    Ref<Component> inline_targets[kInline];
    std::vector<Ref<Component>> many;
    const size_t count = object.Component_Count();
    Ref<Component>* targets = inline_targets;
    if (count > kInline) {
        many.resize(count);
        targets = many.data();
    }
    size_t n = 0;
    for (size_t i = 0; i < count; ++i)
        if (object.Component_At(i).Has_Awoken())
            targets[n++] = &object.Component_At(i);
    const Ref<Collider> other_ref = &other;
    for (size_t i = 0; i < n; ++i) {
        Component* c = targets[i].Get();
        if (!c)
            continue;
        if (!other_ref)
            break;  // destroyed by an earlier callback; `other` is gone
        if (enter)
            c->On_Trigger_Enter(other);
        else
            c->On_Trigger_Exit(other);
    }
}

bool Physics_World::Is_Going_Away(const Scene_Object& object) const {
    return engine_.Is_Shutting_Down() || object.Is_Being_Destroyed();
}

bool Physics_World::Is_Touching(const Collider& a, const Collider& b) const {
    if (a.world_ != this || b.world_ != this)
        return false;
    const Contact_Set::Contact* c = contacts_.Find(a.proxy_, b.proxy_);
    return c && c->Told(a.proxy_);
}

}  // namespace eng
