// Field_Traits for the animator's content: how scene JSON spells states, events and transitions.
#pragma once

#include "engine/fx/Animator_State.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace eng {

// The reference an event holds sits inside its Call, so remapping is passed on to that.
template <>
struct Field_Traits<Animation_Event> {
    static void Read(Animation_Event& m, const nlohmann::json& j, Load_Context& ctx);
    static void Write(const Animation_Event& m, nlohmann::json& j, Save_Context& ctx);
    static void Remap(Animation_Event& m, const Ref_Remap& map) {
        Field_Traits<Operation_Call>::Remap(m.Call, map);
    }
};

// Both references are remapped although a track normally uses one of them. This is what makes a
// copied animator's tracks write to the copy's own child objects instead of the original's.
template <>
struct Field_Traits<Animation_Track> {
    static void Read(Animation_Track& m, const nlohmann::json& j, Load_Context& ctx);
    static void Write(const Animation_Track& m, nlohmann::json& j, Save_Context& ctx);
    static void Remap(Animation_Track& m, const Ref_Remap& map) {
        Field_Traits<Ref<Scene_Object>>::Remap(m.Object, map);
        Field_Traits<Ref<Component>>::Remap(m.Target, map);
    }
};

// Holds no reference directly but must pass the map to both lists; a new member that contains
// references has to be added to Remap too, or copies would keep pointing at the original's
// objects.
template <>
struct Field_Traits<Animator_State> {
    static void Read(Animator_State& m, const nlohmann::json& j, Load_Context& ctx);
    static void Write(const Animator_State& m, nlohmann::json& j, Save_Context& ctx);
    static void Remap(Animator_State& m, const Ref_Remap& map) {
        Field_Traits<std::vector<Animation_Event>>::Remap(m.Events, map);
        Field_Traits<std::vector<Animation_Track>>::Remap(m.Tracks, map);
    }
};

// From, To and Parameter are plain names looked up within the animator, so a copy needs no
// remapping.
template <>
struct Field_Traits<Animator_Transition> {
    static void Read(Animator_Transition& m, const nlohmann::json& j, Load_Context& ctx);
    static void Write(const Animator_Transition& m, nlohmann::json& j, Save_Context& ctx);
    static void Remap(Animator_Transition&, const Ref_Remap&) {}
};

}  // namespace eng
