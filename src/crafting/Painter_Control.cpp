/*
 * Turns contacts of the paint zone into painted bones. On_Trigger_Enter and On_Trigger_Exit
 * maintain Painting_Bones; while the painter is held, Update counts down over that list, then
 * selects a tube and paints what is already inside. From then on new contacts drive the painting
 * until the release. Painter_On_Hold and Painting gate these steps, and the store state decides
 * whether a press lifts the tool or asks for a video.
 */
#include "crafting/Painter_Control.h"

#include <cmath>

#include "core/Orv.h"
#include "core/Settings.h"
#include "crafting/Barometer_Control.h"
#include "crafting/Player_Control.h"
#include "crafting/Spray_Effect_Control.h"
#include "engine/physics/Collider.h"
#include "engine/render/Render_Fields.h"
#include "engine/render/Renderer_Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"
#include "ui/Audio_Control.h"

namespace neon {

void Painter_Control::Describe(eng::Field_List<Painter_Control>& f) {
    f.Include_Base<Store_Item>();
    f("On_Rotation", &Painter_Control::On_Rotation)("Painter_On_Pos", &Painter_Control::Painter_On_Pos)(
        "Painter_Off_Pos", &Painter_Control::Painter_Off_Pos)(
        "Painter_Geo_Root", &Painter_Control::Painter_Geo_Root)("Tube_Model", &Painter_Control::Tube_Model)(
        "Paint_Point", &Painter_Control::Paint_Point)("Colorful", &Painter_Control::Colorful)(
        "Colorful_Gradient", &Painter_Control::Colorful_Gradient)(
        "Animation_Speed", &Painter_Control::Animation_Speed)("Paint_Color", &Painter_Control::Paint_Color)(
        "Barometer", &Painter_Control::Barometer)("New_Item_Shine", &Painter_Control::New_Item_Shine)(
        "Spray_Effect", &Painter_Control::Spray_Effect)("RV_Icon", &Painter_Control::RV_Icon)(
        "Offer_Bubble", &Painter_Control::Offer_Bubble);
    f.Operation("On_Pointer_Up", &Painter_Control::On_Pointer_Up);
    f.Operation("Enable_Painter", &Painter_Control::Enable_Painter);
    f.Operation("Disable_Painter", &Painter_Control::Disable_Painter);
}
ENG_REGISTER_COMPONENT(Painter_Control);

namespace {
void Set_Shown(const eng::Ref<eng::Scene_Object>& object, bool shown) {
    if (eng::Scene_Object* o = object.Get())
        o->Set_Active(shown);
}
}  // namespace

eng::Color32 Painter_Control::Current_Color() {
    if (!Colorful)
        return Paint_Color;
    Color_Time += Get_Engine().Get_Time().Delta * Animation_Speed;
    float t = std::fmod(Color_Time, 1.0f);
    // fmod keeps the sign of its first argument, so a negative Animation_Speed needs this: a time
    // of -0.25 is read as 0.75.
    if (t < 0)
        t += 1.0f;
    return eng::To_Color32(Colorful_Gradient.Evaluate(t));
}

void Painter_Control::Awake() {
    Hand_Tool::Awake();
    Painting_Bones.clear();
}

void Painter_Control::Update() {
    const float dt = Get_Engine().Get_Time().Delta;
    if (State == e_Item_State::Watch_Ads_Locked && Click_Countdown > 0)
        Click_Countdown -= dt;
    // Once Painting is set, On_Trigger_Enter does the painting and there is nothing left to count.
    if (!Painter_On_Hold || Painting || Painting_Bones.empty())
        return;
    Choosing_Countdown -= dt;
    // The dial runs from 0 towards 1: after 0.24 s the countdown is 0.01 and the value is 1 - 0.01
    // / 0.25 = 0.96.
    if (Barometer_Control* dial = Barometer.Get())
        dial->Set_Value(1.0f - Choosing_Countdown / Choosing_Countdown_Default);
    if (Choosing_Countdown <= 0) {
        Activate_Painting();
        // The listed bones entered before the spray was on and bring no new enter contact while
        // they stay, so they are painted here.
        Paint_Colliding_Bones();
        // If no tube could be selected, Painting is still false and this makes the next attempt
        // wait the full time again.
        Choosing_Countdown = Choosing_Countdown_Default;
        if (Barometer_Control* dial = Barometer.Get())
            dial->Hide();
    }
}

void Painter_Control::On_Pointer_Down(eng::Vec2 pos) {
    if (State == e_Item_State::Watch_Ads_Locked) {
        // Presses during the wait are dropped entirely: they neither lift the painter nor restart
        // the interval.
        if (Click_Countdown > 0)
            return;
        Click_Countdown = Click_Interval;
        Watch_Ads_For_Item_In_Gameplay();
        return;
    }
    Hand_Tool::On_Pointer_Down(pos);
}

void Painter_Control::On_Drag(eng::Vec2 delta) {
    // A press that asked for the video set no pointer position to follow from; moving would throw
    // the painter to wherever the last held one was let go.
    if (Painter_On_Hold)
        Hand_Tool::On_Drag(delta);
}

Hand_Tool::Parts Painter_Control::Tool_Parts() const {
    return {Painter_Geo_Root.Get(), Painter_On_Pos.Get(), Painter_Off_Pos.Get(), Paint_Point.Get()};
}

void Painter_Control::Switch_On() {
    // Set before the zone is shown, since On_Trigger_Enter ignores contacts of a painter that is
    // not held.
    Painter_On_Hold = true;
    Start_Painter();
}

// A video-locked painter that was pressed is released too; this then only resets idle parts.
void Painter_Control::Switch_Off() {
    Deactivate_Painting();
    // Cleared before Stop_Painter empties the bone list, so a late contact cannot list a bone
    // again.
    Painter_On_Hold = false;
    Stop_Painter();
}

void Painter_Control::Start_Painter() {
    Show_Held(true);
    Set_Shown(New_Item_Shine, false);
    Light_Haptic();
}

void Painter_Control::Stop_Painter() {
    Show_Held(false);
    Painting_Bones.clear();
    Light_Haptic();
}

void Painter_Control::Activate_Painting() {
    const eng::Scene_Object* bone = nullptr;
    // The references are weak, so entries whose bone is gone are skipped; the earliest live one
    // decides the tube.
    for (const eng::Ref<eng::Scene_Object>& b : Painting_Bones)
        if ((bone = b.Get()))
            break;
    if (!bone)
        return;
    Pipe_Control* pipe = bone->Get_Component_In_Parent<Pipe_Control>();
    Player_Control* player = Orv::Player_Control;
    if (!pipe || !player) {
        Get_Engine().Log().Warning(Object().Name() + ": Activate_Painting(): No pipe to select!");
        return;
    }
    player->Select_Pipe_For_Painting(*this, *pipe);
    Painting = true;
    // This read also advances a colourful painter's gradient, so the bones painted next get a
    // later colour than the spray was started with.
    if (Spray_Effect_Control* spray = Spray_Effect.Get())
        spray->Start_Spray(Current_Color());
    if (Orv::Audio_Control)
        Orv::Audio_Control->Play_Spray();
}

// Runs on each release, also when no tube was selected, so each step has to be harmless on an idle
// painter.
void Painter_Control::Deactivate_Painting() {
    if (Player_Control* player = Orv::Player_Control)
        player->Unselect_Pipes_For_Painting();
    Painting = false;
    if (Barometer_Control* dial = Barometer.Get())
        dial->Hide();
    if (Spray_Effect_Control* spray = Spray_Effect.Get())
        spray->Stop_Spray();
    if (Orv::Audio_Control)
        Orv::Audio_Control->Stop_Spray();
}

void Painter_Control::Paint_Colliding_Bones() {
    Player_Control* player = Orv::Player_Control;
    if (!player)
        return;
    // Each bone is offered to each tube, and the colour is read even when the bone belongs to
    // another one. With 2 tubes and 3 bones that is 6 reads; at 0.02 s a frame and speed 0.25 each
    // adds 0.005, so Color_Time grows by 0.03 in one pass.
    for (const eng::Ref<Pipe_Control>& pipe_ref : player->Pipe_Controls) {
        for (size_t i = 0; i < Painting_Bones.size(); ++i) {
            Pipe_Control* pipe = pipe_ref.Get();
            const eng::Scene_Object* bone = Painting_Bones[i].Get();
            if (pipe && bone)
                pipe->Paint_Bone(bone, Current_Color());
        }
    }
    Update_Paint_Progress();
}

void Painter_Control::Update_Paint_Progress() {
    if (Player_Control* player = Orv::Player_Control)
        player->Update_Paint_Progress(false);
}

void Painter_Control::Enable_Painter() {
    if (eng::Collider* collider = Object().Get_Component<eng::Collider>())
        collider->Set_Enabled(true);
    eng::Renderer_Component* model = Tube_Model.Get();
    if (!model)
        return;
    // Replaces the material that Disable_Painter darkened, so its missing glow keyword no longer
    // matters.
    if (Orv::Settings && Orv::Settings->Objects_Material)
        model->Set_Shared_Material(Orv::Settings->Objects_Material);
    else
        // Without a workshop material to go back to, the glow is switched on again in place
        // rather than leaving the painter dark for good.
        model->Instance_Material().Enable_Keyword(eng::kEmission_Keyword);
}

void Painter_Control::Disable_Painter() {
    if (eng::Collider* collider = Object().Get_Component<eng::Collider>())
        collider->Set_Enabled(false);
    if (eng::Renderer_Component* model = Tube_Model.Get())
        model->Instance_Material().Disable_Keyword(eng::kEmission_Keyword);
}

void Painter_Control::Item_Unlocked() { Set_Shown(New_Item_Shine, true); }

// Other states change nothing here, so the icons and the object's visibility stay as they were.
void Painter_Control::Store_State_Updated() {
    if (State == e_Item_State::In_Use)
        Make_Item_Usable();
    else if (State == e_Item_State::Watch_Ads_Locked)
        Make_Item_RV_Locked();
}

void Painter_Control::Make_Item_RV_Locked() {
    Object().Set_Active(true);
    Set_Shown(RV_Icon, true);
    Set_Shown(Offer_Bubble, true);
}

void Painter_Control::Make_Item_Usable() {
    Set_Shown(RV_Icon, false);
    Set_Shown(Offer_Bubble, false);
    if (RV_Watched_New_Unlock) {
        Set_Shown(New_Item_Shine, true);
        // The flag is used up here, so a later update to In_Use does not bring the shine back.
        RV_Watched_New_Unlock = false;
    }
}

void Painter_Control::On_Trigger_Enter(eng::Collider& other) {
    if (!Painter_On_Hold || other.Layer() != ProceduralCylinder::kTube_Bone_Layer)
        return;
    // A bone that is already listed ends here, so a repeated contact neither repaints nor shows
    // the dial again.
    if (!List_Once(Painting_Bones, other.Object()))
        return;
    // A new bone triggers a pass over the whole list, so bones still in the zone are painted again
    // along with it.
    if (Painting)
        Paint_Colliding_Bones();
    else if (Barometer_Control* dial = Barometer.Get())
        dial->Show();
}

void Painter_Control::On_Trigger_Exit(eng::Collider& other) {
    // Removal does not depend on the hold, so a bone that leaves after the release is still taken
    // off the list.
    Unlist(Painting_Bones, other.Object());
    // Leaving before the spray starts forfeits the time gathered: after 0.12 s on a tube the
    // countdown goes from 0.13 back to 0.25. While spraying, an empty zone changes nothing, and
    // the selected tube stays selected.
    if (Painting_Bones.empty() && !Painting) {
        if (Barometer_Control* dial = Barometer.Get())
            dial->Hide();
        Choosing_Countdown = Choosing_Countdown_Default;
    }
}

}  // namespace neon
