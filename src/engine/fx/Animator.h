// Animator: a component that runs named timed states, switched by bool parameters, with events at times.
#pragma once

#include <string>
#include <vector>

#include "engine/fx/Animator_State.h"
#include "engine/scene/Component.h"

namespace eng {

// The state machine advances on game time (times Speed) in the engine's late phase, only while
// the component is active and enabled; an inactive animator keeps its state and time. Each frame:
// the first transition whose condition holds switches the state (at most one per frame), then
// the state's time moves on and every event whose time was passed fires, in time order; an event
// exactly at the state's end fires on the frame that reaches the end, and a looping state fires
// its events once per cycle. A non-looping state ends at its Length and goes on to Next, or holds.
// A state that is entered (by Play, a transition or Next) starts at time 0; its events at time 0
// fire on its first advance. After the events, the current state's tracks write their values.
class Animator final : public Component {
    ENG_COMPONENT(Animator)
public:
    std::vector<Animator_State> States;
    std::vector<Animator_Transition> Transitions;
    std::vector<std::string> Bool_Parameters;  // besides those the transitions name; all start false
    std::string Default_State;                 // "" for the first state
    float Speed = 1.0f;

    void Awake() override;

    // Enters `state` from its start (also when it is the current state). An unknown name logs a
    // line and keeps the current state. `normalized_start` (0..1) starts part-way in; events
    // before that point do not fire.
    void Play(const std::string& state, float normalized_start = 0.0f);
    // Sets a declared bool parameter; an undeclared name logs a line and changes nothing.
    void Set_Bool(const std::string& parameter, bool value);
    // The parameter's value; false for undeclared names.
    bool Get_Bool(const std::string& parameter) const;
    bool Has_Parameter(const std::string& parameter) const;
    bool Has_State(const std::string& state) const { return Find_State(state) != nullptr; }

    // Name of the current state ("" when the animator has no states).
    const std::string& Current_State() const { return current_; }
    // Progress through the current cycle, 0..1 (1 once a non-looping state has ended).
    float Normalized_Time() const;
    // Seconds into the current cycle.
    float State_Time() const;
    // Completed cycles of a looping state since it was entered.
    int Loop_Count() const;
    // A non-looping state that has reached its end (and has no Next).
    bool Is_Finished() const;
    // How many states have been entered so far (Play, transitions, Next, the default state).
    int Entered_Count() const { return entered_count_; }

    // Moves the machine on by `game_delta` seconds (Effects_System calls it once per frame).
    void Advance(float game_delta);

private:
    struct Parameter {
        std::string Name;
        bool Value = false;
    };
    const Animator_State* Find_State(const std::string& name) const;
    void Enter(const Animator_State& state, float normalized_start);
    void Check_Content();
    bool Try_Transition();
    // Fires the current state's events in (fired_through_, until]; false if the state changed or
    // the animator died on the way.
    bool Fire_Events(double until);
    void Step(float game_delta);
    // Writes the current state's tracks at its time in the cycle.
    void Apply_Tracks();

    std::vector<Parameter> values_;  // parameters set so far
    std::string current_;
    double time_ = 0;           // seconds since the state was entered, all cycles included
    double fired_through_ = 0;  // events up to this time in the state have fired
    bool ended_ = false;
    int entered_count_ = 0;
    bool warned_dead_call_ = false;
};

}  // namespace eng
