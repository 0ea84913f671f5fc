/*
 * Implements the handles through which game code sets up and stops tweens. A Tween shares its
 * state with the driver, so a setting made here is seen at the next update, and calls on an empty
 * handle do nothing. A Sequence adds placement: it checks that a tween may join, works out the
 * start time from the timeline's current length or last start, and passes the shared state on.
 */
#include "engine/fx/Tween.h"

#include "engine/fx/Sequence_State.h"

namespace eng {

bool Tween::Is_Active() const { return state_ && !state_->Finished(); }

bool Tween::Is_Complete() const { return state_ && state_->Completed(); }

void Tween::Kill(bool complete) {
    if (!state_)
        return;
    // Both calls are virtual, so on a sequence they reach its members as well.
    if (complete)
        state_->Complete();
    else
        state_->Kill();
}

Tween& Tween::On_Complete(std::function<void()> callback) {
    if (state_)
        state_->On_Complete = std::move(callback);
    return *this;
}

Tween& Tween::Set_Ease(Ease ease) {
    if (state_)
        state_->Easing = ease;
    return *this;
}

Tween& Tween::Set_Delay(float seconds) {
    // Negative delays become 0, which keeps the member from starting ahead of its place.
    if (state_)
        state_->Delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::Set_Link(Engine_Object& owner) {
    if (state_) {
        state_->Link = &owner;
        // The flag tells a link that has been destroyed from one that was never set, as both leave
        // Link empty.
        state_->Has_Link = true;
    }
    return *this;
}

double Tween::Total_Duration() const { return state_ ? state_->Total_Duration() : 0.0; }

Sequence::Sequence(std::shared_ptr<Sequence_State> state) : Tween(std::move(state)) {}

// The cast relies on state_ coming from the constructor, which takes only a Sequence_State.
// Callers check for an empty handle first.
Sequence_State* Sequence::Timeline() const { return static_cast<Sequence_State*>(state_.get()); }

bool Sequence::Accepts(const Tween& tween) const {
    // A tween joins one timeline once, and a sequence never contains itself, even through another.
    return state_ && tween.State() && tween.State() != state_ && !tween.State()->In_Sequence &&
           !tween.State()->Finished() && !tween.State()->Contains(state_.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (Accepts(tween))
        Timeline()->Insert(Timeline()->Length(), tween.State());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (Accepts(tween))
        Timeline()->Insert(Timeline()->Last_Start(), tween.State());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (Accepts(tween))
        Timeline()->Insert(at > 0 ? at : 0, tween.State());
    return *this;
}

Sequence& Sequence::Append_Interval(float seconds) {
    if (state_ && seconds > 0)
        Timeline()->Extend_To(Timeline()->Length() + seconds);
    return *this;
}

Sequence& Sequence::Append_Callback(std::function<void()> callback) {
    if (state_)
        Timeline()->Insert_Callback(Timeline()->Length(), std::move(callback));
    return *this;
}

Sequence& Sequence::Insert_Callback(float at, std::function<void()> callback) {
    if (state_)
        Timeline()->Insert_Callback(at > 0 ? at : 0, std::move(callback));
    return *this;
}

}  // namespace eng
