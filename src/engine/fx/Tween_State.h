// Tween_State: one node of a tween timeline (a tween or a sequence), shared by its handles and driver.
#pragma once

#include <functional>

#include "engine/fx/Ease.h"
#include "engine/scene/Ref.h"

namespace eng {

class Tween_State {
public:
    // Progress within this tolerance of the end counts as the end, so float frame deltas that
    // add up to a hair under the duration do not cost an extra frame.
    static constexpr double kTime_Epsilon = 1e-5;

    virtual ~Tween_State() = default;

    // Brings the node to `local` seconds after it was started (its delay included). Returns
    // true once it is finished: completed, killed, or stopped because a target is gone.
    virtual bool Advance_To(double local);
    // Stops without completing; the completion callback is not called.
    virtual void Kill() { killed_ = true; }
    // Jumps to the end and completes, as if its time had run out.
    virtual void Complete();

    bool Finished() const { return completed_ || killed_; }
    bool Completed() const { return completed_; }
    bool Started() const { return started_; }
    // Whether `other` is this node's member, at any depth.
    virtual bool Contains(const Tween_State* /*other*/) const { return false; }
    // Delay plus duration: how long the node takes once started.
    virtual double Total_Duration() const { return Delay + Duration; }

    float Delay = 0;
    float Duration = 0;
    Ease Easing = Ease::Out_Quad;
    std::function<void()> On_Complete;
    // An object whose destruction stops the tween silently (besides its target).
    Ref<Engine_Object> Link;
    bool Has_Link = false;

    // Driver bookkeeping: top-level tweens count their own time; a sequence drives its members.
    double Elapsed = 0;
    bool In_Sequence = false;

protected:
    // Whether what the tween writes to still exists.
    virtual bool Target_Alive() const { return true; }
    // Reads the start value; called once, when the delay has passed.
    virtual void Begin() {}
    // Writes the value for eased progress `e` (1 = the target exactly).
    virtual void Apply(float /*e*/) {}
    bool Links_Alive() const { return (!Has_Link || Link) && Target_Alive(); }
    void Finish_Completed();

    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
};

}  // namespace eng
