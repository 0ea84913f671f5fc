// Tween and Sequence: handles to running tweens, used to chain settings, kill them or ask if they still run.
#pragma once

#include <functional>
#include <memory>

#include "engine/fx/Ease.h"
#include "engine/scene/Ref.h"

namespace eng {

class Tween_State;
class Sequence_State;

// A cheap, copyable handle. An empty handle (default-made) answers false and ignores calls.
// Settings (ease, delay, callback) must be made before the tween's first update, that is, in
// the frame the tween was created.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<Tween_State> state) : state_(std::move(state)) {}

    // Still running: neither completed, killed, nor stopped because its target was destroyed.
    bool Is_Active() const;
    bool Is_Complete() const;
    // Stops the tween where it is; with `complete`, jumps to the end and calls the completion callback.
    void Kill(bool complete = false);

    // Called once, when the tween reaches its end (never when killed or when its target is gone).
    Tween& On_Complete(std::function<void()> callback);
    Tween& Set_Ease(Ease ease);
    // Seconds of game time to wait before starting; the start value is read after the wait.
    Tween& Set_Delay(float seconds);
    // Also stop silently once `owner` is destroyed (for callbacks that touch another object).
    Tween& Set_Link(Engine_Object& owner);

    // Seconds from start to end, the delay included.
    double Total_Duration() const;
    const std::shared_ptr<Tween_State>& State() const { return state_; }

protected:
    std::shared_ptr<Tween_State> state_;
};

// A timeline of tweens, gaps and callbacks that runs as one tween. Build it in the frame it was made.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<Sequence_State> state);

    // Places `tween` at the current end. A tween belongs to one sequence; it is driven by it from now on.
    Sequence& Append(const Tween& tween);
    // Places `tween` to start together with the last appended or inserted item.
    Sequence& Join(const Tween& tween);
    // Places `tween` to start `at` seconds into the sequence.
    Sequence& Insert(float at, const Tween& tween);
    // Adds `seconds` of nothing at the current end.
    Sequence& Append_Interval(float seconds);
    Sequence& Append_Callback(std::function<void()> callback);
    Sequence& Insert_Callback(float at, std::function<void()> callback);

    // The chaining settings again, returning the sequence.
    Sequence& On_Complete(std::function<void()> callback) {
        Tween::On_Complete(std::move(callback));
        return *this;
    }
    Sequence& Set_Delay(float seconds) {
        Tween::Set_Delay(seconds);
        return *this;
    }
    Sequence& Set_Link(Engine_Object& owner) {
        Tween::Set_Link(owner);
        return *this;
    }

private:
    Sequence_State* Timeline() const;
    bool Accepts(const Tween& tween) const;
};

}  // namespace eng
