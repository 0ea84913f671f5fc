#include "crafting/Plugin_Control.h"

#include <algorithm>

#include "core/Orv.h"
#include "crafting/Player_Control.h"
#include "engine/fx/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "crafting/Tool_Placement.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "ui/Audio_Control.h"

namespace neon {

void Plugin_Control::Describe(eng::Field_List<Plugin_Control>& f) {
    f.Include_Base<Store_Item>();
    f("Animation_Mode", &Plugin_Control::Animation_Mode)("On_Rotation", &Plugin_Control::On_Rotation)(
        "Plugin_On_Pos", &Plugin_Control::Plugin_On_Pos)("Plugin_Off_Pos", &Plugin_Control::Plugin_Off_Pos)(
        "Plugin_Geo_Root", &Plugin_Control::Plugin_Geo_Root)("Plugin_Point", &Plugin_Control::Plugin_Point)(
        "Active_Icon", &Plugin_Control::Active_Icon);
    f.Operation("Apply_Plugin", &Plugin_Control::Apply_Plugin);
    f.Operation("Activate_Icon", &Plugin_Control::Activate_Icon);
}
ENG_REGISTER_COMPONENT(Plugin_Control);

namespace {
void Set_Shown(eng::Scene_Object* object, bool shown) {
    if (object)
        object->Set_Active(shown);
}
}  // namespace

void Plugin_Control::Awake() {
    Store_Item::Awake();
    Default_Position = Object().Position();
    Touching_Items.clear();
}

void Plugin_Control::On_Pointer_Down(eng::Vec2 pos) {
    Prev_Pos = pos;
    Move_To_Position(pos);
    Object().Set_Local_Euler_Angles(On_Rotation);
    Plugin_On = true;
    Start_Plugin();
}

void Plugin_Control::On_Drag(eng::Vec2 delta) {
    Prev_Pos += delta;
    Move_To_Position(Prev_Pos);
}

void Plugin_Control::On_Pointer_Up() {
    Plugin_On = false;
    Stop_Heater();
    Object().Set_Position(Default_Position);
    Object().Set_Local_Euler_Angles(On_Rotation);
}

void Plugin_Control::Move_To_Position(eng::Vec2 pos) {
    eng::Camera* camera = eng::Camera::Main(Get_Engine());
    if (!camera)
        return;
    // At the depth of the plane z = 0 for a camera on the negative z side looking along +z.
    const eng::Vec3 world = camera->Screen_To_World(pos, -camera->Object().Position().z);
    Object().Set_Position({world.x, world.y, 0.0f});
}

void Plugin_Control::Start_Plugin() {
    Take_Pose(Plugin_Geo_Root.Get(), Plugin_On_Pos.Get());
    Set_Shown(Plugin_Point.Get(), true);
    eng::Haptics::Of(Get_Engine()).Play(eng::Haptic_Type::Light_Impact, this);
}

void Plugin_Control::Stop_Heater() {
    // Sockets destroyed since they were touched no longer count.
    Touching_Items.erase(std::remove(Touching_Items.begin(), Touching_Items.end(), nullptr),
                         Touching_Items.end());
    if (!Touching_Items.empty())
        Apply_Plugin();
    Take_Pose(Plugin_Geo_Root.Get(), Plugin_Off_Pos.Get());
    Set_Shown(Plugin_Point.Get(), false);
    Touching_Items.clear();
    if (Orv::Audio_Control)
        Orv::Audio_Control->Play_Menu_Click();
    eng::Haptics::Of(Get_Engine()).Play(eng::Haptic_Type::Light_Impact, this);
}

void Plugin_Control::Apply_Plugin() {
    eng::Scene_Object* pipes = Orv::Player_Control ? Orv::Player_Control->Pipes_Root.Get() : nullptr;
    if (!pipes) {
        Get_Engine().Log().Warning(Object().Name() + ": Apply_Plugin(): no level sign to light!");
        return;
    }
    Remove_Plugins();
    auto& animation = pipes->Add_Component<Pipe_Animation_Control>();
    animation.Animation_Mode = Animation_Mode;
    animation.Start_Animation();
    Activate_Icon();
}

void Plugin_Control::Remove_Plugins() {
    eng::Scene_Object* pipes = Orv::Player_Control ? Orv::Player_Control->Pipes_Root.Get() : nullptr;
    if (!pipes)
        return;
    std::vector<Pipe_Animation_Control*> old;
    pipes->Get_Components(old);
    for (Pipe_Animation_Control* animation : old) {
        // Destroying waits for the end of the frame; disabled now, the old pattern stops at once.
        animation->Set_Enabled(false);
        Get_Engine().Destroy(*animation);
    }
}

void Plugin_Control::Activate_Icon() {
    Set_Shown(Active_Icon.Get(), true);
    eng::Scene_Object* group = Object().Parent();
    if (!group)
        return;
    for (size_t i = 0; i < group->Child_Count(); ++i) {
        eng::Scene_Object* sibling = group->Child(i);
        if (sibling == &Object())
            continue;
        if (auto* plug = sibling->Get_Component<Plugin_Control>())
            plug->Deactivate_Icon();
    }
}

void Plugin_Control::Deactivate_Icon() {
    Set_Shown(Active_Icon.Get(), false);
}

void Plugin_Control::On_Trigger_Enter(eng::Collider& other) {
    if (!Plugin_On)
        return;
    eng::Scene_Object* socket = &other.Object();
    if (socket->Layer != kSocket_Layer)
        return;
    if (std::find(Touching_Items.begin(), Touching_Items.end(), socket) != Touching_Items.end())
        return;
    Touching_Items.emplace_back(socket);
}

void Plugin_Control::On_Trigger_Exit(eng::Collider& other) {
    const eng::Scene_Object* node = &other.Object();
    Touching_Items.erase(
        std::remove_if(Touching_Items.begin(), Touching_Items.end(),
                       [node](const eng::Ref<eng::Scene_Object>& r) { return r.Get() == node; }),
        Touching_Items.end());
}

}  // namespace neon
