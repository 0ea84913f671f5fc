// Animator_State, Animation_Event, Animator_Transition: the content an Animator is made of, and how scene JSON spells them.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Field_Traits.h"
#include "engine/scene/Operation_Call.h"

namespace eng {

// {"Time": 0.5, "Call": {"target": "path:Type", "operation": "Name"}}
struct Animation_Event {
    float Time = 0;  // seconds into the state
    Operation_Call Call;
};

// {"Name": "Walk", "Length": 0.5, "Loop": true, "Next": "", "Events": [...]}
struct Animator_State {
    std::string Name;
    float Length = 1.0f;  // seconds
    bool Loop = false;
    // A non-looping state goes on to this state when it ends ("" holds the last frame).
    std::string Next;
    std::vector<Animation_Event> Events;
};

// {"From": "Wait", "To": "Walk", "Parameter": "Walk", "Value": true}; From "" means any state.
struct Animator_Transition {
    std::string From;
    std::string To;
    std::string Parameter;
    bool Value = true;
};

template <>
struct Field_Traits<Animation_Event> {
    static void Read(Animation_Event& m, const nlohmann::json& j, Load_Context& ctx);
    static void Write(const Animation_Event& m, nlohmann::json& j, Save_Context& ctx);
    static void Remap(Animation_Event& m, const Ref_Remap& map) { Field_Traits<Operation_Call>::Remap(m.Call, map); }
};

template <>
struct Field_Traits<Animator_State> {
    static void Read(Animator_State& m, const nlohmann::json& j, Load_Context& ctx);
    static void Write(const Animator_State& m, nlohmann::json& j, Save_Context& ctx);
    static void Remap(Animator_State& m, const Ref_Remap& map) {
        Field_Traits<std::vector<Animation_Event>>::Remap(m.Events, map);
    }
};

template <>
struct Field_Traits<Animator_Transition> {
    static void Read(Animator_Transition& m, const nlohmann::json& j, Load_Context& ctx);
    static void Write(const Animator_Transition& m, nlohmann::json& j, Save_Context& ctx);
    static void Remap(Animator_Transition&, const Ref_Remap&) {}
};

}  // namespace eng
