/*
 * Carries a tool through press, drag and release, leaving to the derived tool what switching on
 * and off does. The press sets the screen point that later drags add to, so it has to come before
 * them. The shared helpers pose the model and keep a contact zone's list free of duplicates and
 * dead entries.
 */
#include "crafting/Hand_Tool.h"

#include <algorithm>

#include "crafting/Tool_Placement.h"
#include "engine/fx/Haptics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Hand_Tool::Awake() { Default_Position = Object().Position(); }

void Hand_Tool::On_Pointer_Down(eng::Vec2 pos) {
    Prev_Pos = pos;
    Move_To_Position(pos);
    Object().Set_Local_Euler_Angles(On_Rotation);
    Switch_On();
}

void Hand_Tool::On_Drag(eng::Vec2 delta) {
    // Deltas add up in screen pixels: a press at (300, 700) with drags of (40, -60) and (10, 10)
    // ends at (350, 650).
    Prev_Pos += delta;
    Move_To_Position(Prev_Pos);
}

void Hand_Tool::On_Pointer_Up() {
    // Switching off first means the tool no longer acts while it is moved back to rest.
    Switch_Off();
    Move_To_Default_Position();
}

void Hand_Tool::Move_To_Position(eng::Vec2 pos) { Place_Under_Pointer(Object(), pos); }

void Hand_Tool::Move_To_Default_Position() {
    Object().Set_Position(Default_Position);
    Object().Set_Local_Euler_Angles(On_Rotation);
}

void Hand_Tool::Show_Held(bool held) {
    const Parts parts = Tool_Parts();
    Take_Pose(parts.Model, held ? parts.Held_Marker : parts.Rest_Marker);
    if (parts.Zone)
        parts.Zone->Set_Active(held);
}

void Hand_Tool::Light_Haptic() { eng::Haptics::Of(Get_Engine()).Play(eng::Haptic_Type::Light_Impact, this); }

bool Hand_Tool::List_Once(std::vector<eng::Ref<eng::Scene_Object>>& list, eng::Scene_Object& node) {
    if (std::find(list.begin(), list.end(), &node) != list.end())
        return false;
    list.emplace_back(&node);
    return true;
}

void Hand_Tool::Unlist(std::vector<eng::Ref<eng::Scene_Object>>& list, const eng::Scene_Object& node) {
    // The emptiness test comes first, so dead references go too, even when `node` itself was not
    // listed.
    std::erase_if(list, [&node](const eng::Ref<eng::Scene_Object>& r) { return !r || r.Get() == &node; });
}

}  // namespace neon
