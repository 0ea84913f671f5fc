/*
 * Turns a plug released over a socket into the sign's new light pattern. While the plug is held,
 * contacts with socket-layer objects collect in Touching_Items. On release, a non-empty list leads
 * to Apply_Plugin, which swaps the Pipe_Animation_Control on Pipes_Root for one with this plug's
 * mode and moves the chosen icon here. The list is emptied after that decision, so the next hold
 * starts without old contacts.
 */
#include "crafting/Plugin_Control.h"

#include <algorithm>

#include "core/Orv.h"
#include "crafting/Player_Control.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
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
    Hand_Tool::Awake();
    Touching_Items.clear();
}

// The order is model, held marker, rest marker, contact zone. All four are scene object pointers,
// so a swapped pair would still compile.
Hand_Tool::Parts Plugin_Control::Tool_Parts() const {
    return {Plugin_Geo_Root.Get(), Plugin_On_Pos.Get(), Plugin_Off_Pos.Get(), Plugin_Point.Get()};
}

void Plugin_Control::Switch_On() {
    Plugin_On = true;
    Start_Plugin();
}

void Plugin_Control::Switch_Off() {
    // Cleared first, so a contact reported during the stop is no longer listed.
    Plugin_On = false;
    Stop_Heater();
}

void Plugin_Control::Start_Plugin() {
    Show_Held(true);
    Light_Haptic();
}

void Plugin_Control::Stop_Heater() {
    // Sockets destroyed since they were touched no longer count.
    std::erase(Touching_Items, nullptr);
    if (!Touching_Items.empty())
        Apply_Plugin();
    Show_Held(false);
    Touching_Items.clear();
    if (Orv::Audio_Control)
        Orv::Audio_Control->Play_Menu_Click();
    Light_Haptic();
}

// Dropping a Fill_Blink plug after a Blink one leaves a single enabled pattern, in Fill_Blink
// mode. Without a sign it returns before touching the icons, so the earlier choice stays marked.
void Plugin_Control::Apply_Plugin() {
    eng::Scene_Object* pipes = Orv::Player_Control ? Orv::Player_Control->Pipes_Root.Get() : nullptr;
    if (!pipes) {
        Get_Engine().Log().Warning(Object().Name() + ": Apply_Plugin(): no level sign to light!");
        return;
    }
    // Must come before the new component is added, or the new one would be found and destroyed
    // with the old.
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
        // Skipping itself keeps the icon shown above from being hidden again.
        if (sibling == &Object())
            continue;
        // Children without a plug, such as a socket in the same group, are passed over.
        if (auto* plug = sibling->Get_Component<Plugin_Control>())
            plug->Deactivate_Icon();
    }
}

void Plugin_Control::Deactivate_Icon() { Set_Shown(Active_Icon.Get(), false); }

void Plugin_Control::On_Trigger_Enter(eng::Collider& other) {
    if (Plugin_On && other.Object().Layer == kSocket_Layer)
        List_Once(Touching_Items, other.Object());
}

// Neither the held flag nor the layer is tested here, so leaving is handled after a release too.
void Plugin_Control::On_Trigger_Exit(eng::Collider& other) { Unlist(Touching_Items, other.Object()); }

}  // namespace neon
