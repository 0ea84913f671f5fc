/*
 * Runs the life of a single tween: wait out the delay, read the start value once, write eased
 * values, then complete. Both the timed path and the jump to the end finish through
 * Finish_Completed, which fires the callback.
 */
#include "engine/fx/Tween_State.h"

namespace eng {

bool Tween_State::Advance_To(double local) {
    if (Finished())
        return true;
    // Checked before the delay, so a tween whose target is gone ends even while it waits.
    if (!Links_Alive()) {
        killed_ = true;
        return true;
    }
    if (local < Delay)
        return false;
    if (!started_) {
        started_ = true;
        Begin();
    }
    const double run = local - Delay;
    // Testing for a zero duration first also keeps the division below from dividing by 0.
    if (Duration <= 0 || run >= Duration - kTime_Epsilon) {
        Apply(1.0f);
        Finish_Completed();
        return true;
    }
    Apply(Evaluate_Ease(Easing, static_cast<float>(run / Duration)));
    return false;
}

void Tween_State::Complete() {
    if (Finished())
        return;
    if (!Links_Alive()) {
        killed_ = true;
        return;
    }
    // A tween completed during its delay still needs Begin, since Apply may depend on what it
    // reads.
    if (!started_) {
        started_ = true;
        Begin();
    }
    Apply(1.0f);
    Finish_Completed();
}

void Tween_State::Finish_Completed() {
    // Set before the callback, so a Kill(true) from inside it finds the tween finished and does
    // nothing.
    completed_ = true;
    // Moved out first: the callback may start new tweens or drop the last handle to this one.
    std::function<void()> done = std::move(On_Complete);
    On_Complete = nullptr;
    if (done)
        done();
}

}  // namespace eng
