// Player_Control's input side: what a press, drag and release do in each mode, tool picking by ray cast,
// the automatic releases, the bending progress after the physics step, bends and undo.
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "core/Tutorial_Control.h"
#include "crafting/Frame_Control.h"
#include "crafting/Heater_Control.h"
#include "crafting/Painter_Control.h"
#include "crafting/Player_Control.h"
#include "crafting/Plugin_Control.h"
#include "engine/fx/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics_World.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"
#include "ui/Audio_Control.h"
#include "ui/Game_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon {

namespace {
// Looks the screen up through Orv on each call and dereferences without a check, so UI_Control and
// its game screen must exist before any handler here uses it.
Game_Screen_Control& Game_Screen() { return *Orv::UI_Control->Game_Screen_Control; }
}  // namespace

// Casts one ray and looks for T on the hit object and up its parents, so the collider may sit on a
// child of the tool. No main camera, no hit or no T up that chain gives null, which callers treat
// as a press on nothing.
template <class T>
T* Player_Control::Pick_Tool(eng::Vec2 pos) const {
    eng::Engine& engine = Get_Engine();
    eng::Camera* camera = eng::Camera::Main(engine);
    if (!camera)
        return nullptr;
    auto hit = engine.Extension<eng::Physics_World>().Raycast(camera->Screen_Point_To_Ray(pos));
    if (!hit || !hit->Collider)
        return nullptr;
    return hit->Collider->Object().Get_Component_In_Parent<T>();
}

// The mode alone decides which kind of tool a press can pick. The selected flag records the pick,
// not whether the tool was lifted: a video-locked painter is selected too. Pointer_Position is
// written last, so during a tool's handler it still holds the previous value, and the tool gets
// the new one as an argument.
void Player_Control::On_Pointer_Down(eng::Vec2 pos) {
    switch (Game_Mode) {
        case e_Game_Mode::Bending:
            if (Heater_Control* heater = Pick_Tool<Heater_Control>(pos)) {
                Heater_Selected = true;
                Active_Heater_Control = heater;
                heater->On_Pointer_Down(pos);
                // Hidden while the tool is in use; the progress measured at the release decides
                // whether a button comes back.
                Hide_Next_Complete_Button();
            } else if (!Orv::Game_Control->Auto_Bend) {
                // With automatic bending off, a press that misses the heaters goes to the active
                // pipe.
                if (Pipe_Control* pipe = Active_Pipe_Control.Get())
                    pipe->On_Pointer_Down(pos);
            }
            break;
        case e_Game_Mode::Painting:
            if (Painter_Control* painter = Pick_Tool<Painter_Control>(pos)) {
                Active_Painter_Control = painter;
                painter->On_Pointer_Down(pos);
                Painter_Selected = true;
                Orv::Tutorial_Control->Painter_Selected();
                Hide_Next_Complete_Button();
            }
            break;
        // The press is the whole interaction here: nothing is marked as held, so drag and release
        // have no work in this mode.
        case e_Game_Mode::Frame:
            if (Frame_Control* frame = Pick_Tool<Frame_Control>(pos))
                frame->On_Pointer_Down();
            break;
        case e_Game_Mode::Plugin:
            if (Plugin_Control* plug = Pick_Tool<Plugin_Control>(pos)) {
                Active_Plugin_Control = plug;
                plug->On_Pointer_Down(pos);
                Plugin_Selected = true;
                Orv::Tutorial_Control->Plugin_Selected();
                Hide_Next_Complete_Button();
            }
            break;
    }
    Pointer_Position = pos;
}

void Player_Control::On_Drag(eng::Vec2 delta) {
    switch (Game_Mode) {
        case e_Game_Mode::Bending:
            if (Heater_Selected) {
                if (Heater_Control* heater = Active_Heater_Control.Get())
                    heater->On_Drag(delta);
            } else if (Pipe_Control* pipe = Active_Pipe_Control.Get()) {
                pipe->On_Drag(delta);  // bends only while a bend is under way
            }
            break;
        case e_Game_Mode::Painting:
            if (Painter_Selected) {
                if (Painter_Control* painter = Active_Painter_Control.Get())
                    painter->On_Drag(delta);
                // Checked only on drags with a painter held, whereas Update_Player_Control makes
                // the heater's check every frame.
                Check_Auto_Release_Painter();
            }
            break;
        case e_Game_Mode::Frame: break;
        case e_Game_Mode::Plugin:
            if (Plugin_Selected)
                if (Plugin_Control* plug = Active_Plugin_Control.Get())
                    plug->On_Drag(delta);
            break;
    }
    // Summed from deltas: a press at (100, 200) and a drag of (10, -5) give (110, 195). The
    // release then overwrites the sum with its own position.
    Pointer_Position += delta;
}

// Must cope with nothing being held, because Delayed_Auto_Release also calls it and the finger's
// real release follows later. Clearing the flag and the reference makes that second call skip the
// tool.
void Player_Control::On_Pointer_Up(eng::Vec2 pos) {
    switch (Game_Mode) {
        case e_Game_Mode::Bending:
            if (Heater_Selected) {
                if (Heater_Control* heater = Active_Heater_Control.Get())
                    heater->On_Pointer_Up();
                Active_Heater_Control = nullptr;
                Heater_Selected = false;
                Game_Screen().Show_Retry_Skip_Button();  // every heater release offers Retry and Skip
            } else if (!Orv::Game_Control->Auto_Bend) {
                if (Pipe_Control* pipe = Active_Pipe_Control.Get())
                    pipe->On_Pointer_Up();
            }
            Start_Routine(Update_Bending_Progress());
            break;
        case e_Game_Mode::Painting:
            if (Painter_Selected) {
                if (Painter_Control* painter = Active_Painter_Control.Get())
                    painter->On_Pointer_Up();
                Active_Painter_Control = nullptr;
                Painter_Selected = false;
                // True lets a release show the button; drags pass false and only move the bar.
                Update_Paint_Progress(true);
            }
            break;
        case e_Game_Mode::Frame: break;
        case e_Game_Mode::Plugin:
            if (Plugin_Selected) {
                if (Plugin_Control* plug = Active_Plugin_Control.Get())
                    plug->On_Pointer_Up();
                Active_Plugin_Control = nullptr;
                Plugin_Selected = false;
                Update_Plugin_Progress(true);
            }
            break;
    }
    Pointer_Position = pos;
}

// Tests all three flags instead of Game_Mode, since the stage may already have changed under the
// held tool. Unlike On_Pointer_Up it measures no progress, shows no button and leaves
// Pointer_Position alone.
void Player_Control::Release_Held_Tool() {
    if (Heater_Selected)
        if (Heater_Control* heater = Active_Heater_Control.Get())
            heater->On_Pointer_Up();
    if (Painter_Selected)
        if (Painter_Control* painter = Active_Painter_Control.Get())
            painter->On_Pointer_Up();
    if (Plugin_Selected)
        if (Plugin_Control* plug = Active_Plugin_Control.Get())
            plug->On_Pointer_Up();
    Active_Heater_Control = nullptr;
    Active_Painter_Control = nullptr;
    Active_Plugin_Control = nullptr;
    Heater_Selected = Painter_Selected = Plugin_Selected = false;
}

eng::Routine Player_Control::Update_Bending_Progress() {
    // The guide match is measured by trigger contacts, so it is current only after a step.
    co_await eng::Next_Physics_Step{};
    // Read after the wait, because the active tube may have changed or gone in the meantime.
    ProceduralCylinder* guide = Active_Guide_Pipe.Get();
    if (!guide)
        co_return;
    const float r = guide->Get_Guide_Complete_Ratio();
    Game_Screen().Update_Level_Progress(r);
    // Pays at most one threshold per report: going from 0.2 to 0.7 passes 0.33 and 0.66 but pays
    // only for 0.33.
    Check_Level_Progress_Treshold_Pass(r);
    Show_Hide_Next_Button(r);
}

void Player_Control::Check_Auto_Release_Heater() {
    if (!Auto_Release_Heater)
        return;
    ProceduralCylinder* guide = Active_Guide_Pipe.Get();
    // Strictly above: a ratio of exactly 0.99 does not release.
    if (!guide || guide->Get_Guide_Complete_Ratio() <= 0.99f)
        return;
    // Cleared before the wait starts. This check runs every frame, so otherwise each frame of the
    // quarter second would start another release and another confetti burst.
    Auto_Release_Heater = false;
    Start_Routine(Delayed_Auto_Release(0.25f));
}

void Player_Control::Check_Auto_Release_Painter() {
    // The flag is tested first: a drag after the release computes no progress.
    if (!Auto_Release_Painter)
        return;
    // The call also moves the progress bar. Its result is the mean over all pipes, so with two
    // tubes, one fully painted and one bare, it is 0.5 and the painter stays held.
    if (Update_Paint_Progress(false) <= 0.99f)
        return;
    Auto_Release_Painter = false;
    Start_Routine(Delayed_Auto_Release(0.15f));
}

eng::Routine Player_Control::Delayed_Auto_Release(float delay) {
    co_await eng::Wait_Seconds{delay};
    // A burst or a Retry meanwhile: nothing is held any more, and no confetti under the failed screen.
    if (!Orv::Game_Control->Playing)
        co_return;
    // Takes the normal release path, so the mode at this moment decides what is let go, and the
    // progress and button rules apply as for a finger. The position is a placeholder that ends up
    // in Pointer_Position. The confetti follows even if nothing was held.
    On_Pointer_Up({0.0f, 0.0f});
    Orv::UI_Control->Play_Mini_Confetti();
    Orv::Audio_Control->Play_Confetti_Pop();
}

void Player_Control::Pipe_Bent() {
    Bend_Try += 1;
    if (Bend_Try >= 1) {
        Game_Screen().Show_Undo_Button();
        // Bend_Try is not reset per tube, so bends 1 to 5 offer Undo alone, and from the sixth on
        // each bend shows Retry and Skip again.
        if (Bend_Try >= 6)
            Game_Screen().Show_Retry_Skip_Button();
    }
    Orv::Audio_Control->Play_Glass_Touch();
    eng::Haptics::Of(Get_Engine()).Play(eng::Haptic_Type::Rigid_Impact, this);
}

void Player_Control::Undo_Last_Step() {
    if (Pipe_Control* pipe = Active_Pipe_Control.Get())
        pipe->Undo_Last_Step();
    // The guide contacts still describe the shape before the undo, so the bar and the Next button
    // follow only after the next physics step.
    Start_Routine(Update_Bending_Progress());
    Orv::Game_Control->Undo_Applied();
}

// Only ever hides the button; Pipe_Bent shows it. Without an active pipe it stays as it is.
void Player_Control::Update_Undo_Button() {
    Pipe_Control* pipe = Active_Pipe_Control.Get();
    if (pipe && pipe->Get_Undo_Steps_Count() == 0)
        Game_Screen().Hide_Undo_Button();
}

}  // namespace neon
