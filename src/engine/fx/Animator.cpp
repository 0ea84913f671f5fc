/*
 * Runs a component's timed states and fires the events and tracks that belong to them. Advance
 * calls Step, which tries a transition, moves the time on, fires the events passed and handles the
 * end of the state; Apply_Tracks then writes the values of whichever state is current. The state
 * is kept by name and looked up again when needed, and Enter is the one place that switches it and
 * resets its time. Event calls can run foreign code that switches the state or destroys the
 * animator, so the steps after them check for both.
 */
#include "engine/fx/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/fx/Animator_State_Traits.h"
#include "engine/fx/Effects_System.h"
#include "engine/scene/Engine.h"
#include "engine/services/Log_Text.h"

namespace eng {

namespace {
// Times within this of an event or an end count as reaching it (float frame deltas drift).
constexpr double kEpsilon = 1e-5;
// A looping state of tiny length fires at most this many cycles of events in one frame.
constexpr long kMax_Cycles_Per_Frame = 1000;
}  // namespace

void Animator::Describe(Field_List<Animator>& f) {
    f("States", &Animator::States);
    f("Transitions", &Animator::Transitions);
    f("Bool_Parameters", &Animator::Bool_Parameters);
    f("Default_State", &Animator::Default_State);
    f("Speed", &Animator::Speed);
}
ENG_REGISTER_COMPONENT(Animator);

void Animator::Awake() {
    Effects_System::Of(Get_Engine()).Add(*this);
    Check_Content();
    // A state played before the object first woke stands.
    if (States.empty() || !current_.empty())
        return;
    // A default name that is empty or unknown falls back to the first state; Check_Content has
    // already logged an unknown one.
    const Animator_State* first = Find_State(Default_State);
    Enter(first ? *first : States.front(), 0.0f);
}

// Only logs; nothing is repaired or removed, so the other methods must cope with unknown names
// themselves. The first loop has to finish before the others, because a state may name one listed
// after it.
void Animator::Check_Content() {
    Engine_Log& log = Get_Engine().Log();
    const std::string who = Object().Name() + ": Animator: ";
    std::set<std::string> names;
    for (const Animator_State& s : States)
        if (!names.insert(s.Name).second)
            log.Error(who + "two states are named \"" + Log_Text::Escaped(s.Name) + "\"; the first is used");
    for (const Animator_State& s : States)
        if (!s.Next.empty() && !names.count(s.Next))
            log.Error(who + "state \"" + Log_Text::Escaped(s.Name) + "\" goes on to unknown state \"" +
                      Log_Text::Escaped(s.Next) + "\"");
    for (const Animator_Transition& t : Transitions) {
        if (!t.From.empty() && !names.count(t.From))
            log.Error(who + "a transition starts from unknown state \"" + Log_Text::Escaped(t.From) + "\"");
        if (!names.count(t.To))
            log.Error(who + "a transition leads to unknown state \"" + Log_Text::Escaped(t.To) + "\"");
    }
    if (!Default_State.empty() && !names.count(Default_State))
        log.Error(who + "unknown default state \"" + Log_Text::Escaped(Default_State) +
                  "\"; starting in the first state");
}

// The first match wins when names repeat. The pointer leads into States, so it must not be kept
// across anything that may change that list.
const Animator_State* Animator::Find_State(const std::string& name) const {
    for (const Animator_State& s : States)
        if (s.Name == name)
            return &s;
    return nullptr;
}

void Animator::Enter(const Animator_State& state, float normalized_start) {
    current_ = state.Name;
    // A start of 0.25 in a state 2 seconds long gives time_ = 0.5.
    time_ = std::clamp(normalized_start, 0.0f, 1.0f) * static_cast<double>(state.Length);
    // Just below the start point, so events exactly at the start still fire.
    fired_through_ = time_ - 2 * kEpsilon;
    ended_ = false;
    // Also counts entering the same state again, which a comparison of names would miss;
    // Fire_Events relies on this.
    ++entered_count_;
}

void Animator::Play(const std::string& state, float normalized_start) {
    const Animator_State* s = Find_State(state);
    if (!s) {
        Get_Engine().Log().Warning(Object().Name() + ": Animator.Play(): no state named \"" +
                                   Log_Text::Escaped(state) + "\"; staying in \"" +
                                   Log_Text::Escaped(current_) + "\"");
        return;
    }
    Enter(*s, normalized_start);
}

bool Animator::Has_Parameter(const std::string& parameter) const {
    for (const std::string& p : Bool_Parameters)
        if (p == parameter)
            return true;
    for (const Animator_Transition& t : Transitions)
        if (t.Parameter == parameter)
            return true;
    return false;
}

void Animator::Set_Bool(const std::string& parameter, bool value) {
    if (!Has_Parameter(parameter)) {
        Get_Engine().Log().Warning(Object().Name() + ": Animator.Set_Bool(): no parameter named \"" +
                                   Log_Text::Escaped(parameter) + "\"");
        return;
    }
    for (Parameter& p : values_)
        if (p.Name == parameter) {
            p.Value = value;
            return;
        }
    // Reached only on the first set of a name, so values_ holds one entry per parameter. Those not
    // yet set read as false in Get_Bool.
    values_.push_back({parameter, value});
}

bool Animator::Get_Bool(const std::string& parameter) const {
    for (const Parameter& p : values_)
        if (p.Name == parameter)
            return p.Value;
    return false;
}

float Animator::Normalized_Time() const {
    const Animator_State* s = Find_State(current_);
    if (!s)
        return 0;
    // Avoids dividing by a zero length; such a state is either at its start or ended.
    if (s->Length <= 0)
        return ended_ ? 1.0f : 0.0f;
    const double length = s->Length;
    if (!s->Loop)
        return static_cast<float>(std::clamp(time_ / length, 0.0, 1.0));
    // With a length of 0.5 and time_ at 1.25, two cycles are complete and the result is 0.5. The
    // epsilon counts a time just short of a cycle's end as the next cycle, and the clamp turns the
    // slightly negative remainder into 0.
    const double cycle = std::floor((time_ + kEpsilon) / length);
    return static_cast<float>(std::clamp((time_ - cycle * length) / length, 0.0, 1.0));
}

float Animator::State_Time() const {
    const Animator_State* s = Find_State(current_);
    return s ? Normalized_Time() * s->Length : 0.0f;
}

int Animator::Loop_Count() const {
    const Animator_State* s = Find_State(current_);
    if (!s || !s->Loop || s->Length <= 0)
        return 0;
    // Uses the same epsilon as Normalized_Time, so the count goes up at the moment the progress
    // returns to 0.
    return static_cast<int>(std::floor((time_ + kEpsilon) / s->Length));
}

bool Animator::Is_Finished() const { return ended_; }

// List order is priority: the first transition that fits is taken. A parameter that was never set
// counts as false, so a transition waiting for false can hold from the start.
bool Animator::Try_Transition() {
    for (const Animator_Transition& t : Transitions) {
        if (!t.From.empty() && t.From != current_)
            continue;
        // Skipping transitions to the current state keeps a condition that stays true from
        // restarting it every frame.
        if (t.To == current_ || Get_Bool(t.Parameter) != t.Value)
            continue;
        const Animator_State* to = Find_State(t.To);
        if (!to)
            continue;
        Enter(*to, 0.0f);
        return true;
    }
    return false;
}

// The window leaves out its lower end and includes its upper one, so calls that follow on from
// each other do not fire an event twice.
bool Animator::Fire_Events(double until) {
    const Animator_State* s = Find_State(current_);
    if (!s || until <= fired_through_)
        return true;
    struct Due {
        double At;
        size_t Index;
    };
    std::vector<Due> due;
    const double length = s->Length;
    if (s->Loop && length > 0) {
        // With a length of 0.5, an event at 0.2 and a window from 0.4 to 1.3, cycles 0 to 2 are
        // searched and the event is due at 0.7 and 1.2. The max covers the slightly negative
        // fired_through_ that Enter sets at the start of a state.
        const long first = static_cast<long>(std::floor(std::max(0.0, fired_through_) / length));
        // Events in cycles beyond the cap are dropped, not put off, because fired_through_ still
        // moves on to `until`.
        const long last =
            std::min(static_cast<long>(std::floor(until / length)), first + kMax_Cycles_Per_Frame);
        for (long k = first; k <= last; ++k)
            for (size_t i = 0; i < s->Events.size(); ++i) {
                const double at = s->Events[i].Time + static_cast<double>(k) * length;
                if (at > fired_through_ && at <= until)
                    due.push_back({at, i});
            }
    } else {
        for (size_t i = 0; i < s->Events.size(); ++i) {
            const double at = s->Events[i].Time;
            if (at > fired_through_ && at <= until)
                due.push_back({at, i});
        }
    }
    // Must be set before the calls run: an event that calls Play gives it a new value through
    // Enter, and a later write here would overwrite that.
    fired_through_ = until;
    if (due.empty())
        return true;
    // A stable sort keeps events due at the same time in the order they were collected.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.At < b.At; });
    // Copied first: a call may change this animator's content or destroy it.
    std::vector<Operation_Call> calls;
    calls.reserve(due.size());
    for (const Due& d : due) calls.push_back(s->Events[d.Index].Call);
    const Ref<Animator> self(this);
    const int entered = entered_count_;
    for (const Operation_Call& call : calls) {
        if (!call.Invoke() && !warned_dead_call_) {
            warned_dead_call_ = true;  // once: a looping state would repeat it every cycle
            Get_Engine().Log().Warning(Object().Name() + ": Animator: event \"" +
                                       Log_Text::Escaped(call.Operation) + "\" of state \"" +
                                       Log_Text::Escaped(current_) + "\" has no live target");
        }
        // `self` is tested first because entered_count_ cannot be read once the animator is gone.
        // The remaining calls belong to a state that has been left, so they are dropped.
        if (!self || entered_count_ != entered)
            return false;
    }
    return true;
}

void Animator::Advance(float game_delta) {
    // An event fired in Step may destroy this animator, and the tracks may be written only if it
    // is still there.
    const Ref<Animator> self(this);
    Step(game_delta);
    if (self)
        Apply_Tracks();
}

// Also runs for an ended state, so its final values are written again each frame. It loops over
// States itself because Find_State returns a const state, while applying a track can mark it as
// broken.
void Animator::Apply_Tracks() {
    for (Animator_State& s : States) {
        if (s.Name != current_)
            continue;
        const float time = State_Time();
        for (Animation_Track& track : s.Tracks) track.Apply(Object(), time, Get_Engine().Log());
        return;
    }
}

void Animator::Step(float game_delta) {
    // Covers an animator that had no states when it woke and was given some later.
    if (current_.empty()) {
        if (States.empty())
            return;
        const Animator_State* first = Find_State(Default_State);
        Enter(first ? *first : States.front(), 0.0f);
    }
    // The result is not needed, as the current state is looked up again below; a state entered
    // here already receives this frame's time. Running before the ended_ check lets a finished
    // state still be left by a transition.
    Try_Transition();
    const Animator_State* s = Find_State(current_);
    if (!s || ended_)
        return;
    // A negative Speed counts as 0, so it holds the state where it is instead of running it
    // backwards.
    time_ += static_cast<double>(game_delta) * std::max(0.0f, Speed);
    const double length = s->Length;
    if (s->Loop && length > 0) {
        Fire_Events(time_ + kEpsilon);
        return;
    }
    // A state that ends at 1.0 is treated as finished from 0.99999 on. A looping state of zero
    // length gets here too and ends on its first step.
    if (time_ < length - kEpsilon) {
        Fire_Events(time_ + kEpsilon);
        return;
    }
    // Copied because the event calls may change States and leave `s` pointing at nothing valid.
    const std::string next = s->Next;
    // On false the animator may be gone or already in another state, so nothing below may touch
    // its members.
    if (!Fire_Events(length + kEpsilon))
        return;
    // Time past the end is discarded: a state of length 0.5 that reached 0.52 is set back to 0.5,
    // and the next one starts at 0, not 0.02.
    time_ = length;
    ended_ = true;
    if (next.empty())
        return;
    // An unknown Next leaves the machine in the ended state until a transition or Play moves it
    // on.
    if (const Animator_State* n = Find_State(next))
        Enter(*n, 0.0f);
}

}  // namespace eng
