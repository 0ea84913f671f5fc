/*
 * Turns presses on the in-game overlay into calls on the player, game and monetization controls,
 * and writes coins, progress and praise to the widgets it refers to. The click methods are
 * registered as named operations next to the fields, and besides forwarding the press they hide
 * buttons that no longer apply. Widget references and the player control are checked before use,
 * while the game and monetization controls must exist before the coin counter, skip or retry is
 * used.
 */
#include "ui/Game_Screen_Control.h"

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "core/Settings.h"
#include "crafting/Player_Control.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text_Label.h"
#include "monetization/Monetization_Control.h"
#include "ui/Success_Feedback_Control.h"

namespace neon {

void Game_Screen_Control::Describe(eng::Field_List<Game_Screen_Control>& f) {
    f("Coins_Indicator", &Game_Screen_Control::Coins_Indicator)("Progress_Bar",
                                                                &Game_Screen_Control::Progress_Bar)(
        "Progress_Fill", &Game_Screen_Control::Progress_Fill)("Check_Icon", &Game_Screen_Control::Check_Icon)(
        "Default_Color", &Game_Screen_Control::Default_Color)("Complete_Color",
                                                              &Game_Screen_Control::Complete_Color)(
        "Default_Icon", &Game_Screen_Control::Default_Icon)("Complete_Icon",
                                                            &Game_Screen_Control::Complete_Icon)(
        "Next_Button", &Game_Screen_Control::Next_Button)("Complete_Button",
                                                          &Game_Screen_Control::Complete_Button)(
        "Skip_Button", &Game_Screen_Control::Skip_Button)("Retry_Button", &Game_Screen_Control::Retry_Button)(
        "Undo_Button", &Game_Screen_Control::Undo_Button)("Success_Feedback_Control",
                                                          &Game_Screen_Control::Success_Feedback_Control);
    f.Operation("Retry_Level_Clicked", &Game_Screen_Control::Retry_Level_Clicked);
    f.Operation("Next_Button_Clicked", &Game_Screen_Control::Next_Button_Clicked);
    f.Operation("Complete_Button_Clicked", &Game_Screen_Control::Complete_Button_Clicked);
    f.Operation("Undo_Clicked", &Game_Screen_Control::Undo_Clicked);
    f.Operation("Skip_Level_Clicked", &Game_Screen_Control::Skip_Level_Clicked);
}
ENG_REGISTER_COMPONENT(Game_Screen_Control);

// An empty reference is skipped, so a screen set up without one of these objects still works.
void Game_Screen_Control::Set_Shown(const eng::Ref<eng::Scene_Object>& object, bool shown) {
    if (auto* o = object.Get())
        o->Set_Active(shown);
}

void Game_Screen_Control::Show_Game_Screen() {
    Object().Set_Active(true);
    Hide_Retry_Skip_Button();
    Hide_Undo_Button();
}

void Game_Screen_Control::Hide_Game_Screen() {
    Object().Set_Active(false);
    if (auto* feedback = Success_Feedback_Control.Get())
        feedback->Clear();
}

void Game_Screen_Control::Update_Screen() {
    // The label gets a copy of the number, so this has to be called again after Coins changes.
    if (auto* label = Coins_Indicator.Get())
        label->Text = std::to_string(Orv::Game_Control->Coins);
}

void Game_Screen_Control::Show_Retry_Skip_Button() {
    Set_Shown(Skip_Button, true);
    Set_Shown(Retry_Button, true);
}

void Game_Screen_Control::Hide_Retry_Skip_Button() {
    Set_Shown(Skip_Button, false);
    Set_Shown(Retry_Button, false);
}

void Game_Screen_Control::Update_Level_Progress(float p) {
    // The comparison is strict: with a ratio of 0.8, a progress of exactly 0.8 keeps the default
    // look and 0.81 gets the complete one. Without settings nothing counts as complete.
    const bool complete = Orv::Settings && p > Orv::Settings->Shape_Complete_Ratio;
    if (auto* fill = Progress_Fill.Get()) {
        fill->Set_Fill_Amount(p);
        fill->Color = complete ? Complete_Color : Default_Color;
    }
    if (auto* icon = Check_Icon.Get())
        icon->Sprite = complete ? Complete_Icon : Default_Icon;
}

void Game_Screen_Control::Next_Button_Clicked() {
    if (Orv::Player_Control)
        Orv::Player_Control->Game_Screen_Next_Button_Clicked();
    // Hidden after the player control has handled the press, so retry and skip end up hidden
    // whatever it did with them.
    Hide_Retry_Skip_Button();
}

void Game_Screen_Control::Complete_Button_Clicked() {
    if (Orv::Player_Control)
        Orv::Player_Control->Game_Screen_Complete_Button_Clicked();
    Hide_Progress_Bar();
    Hide_Retry_Skip_Button();
}

void Game_Screen_Control::Undo_Clicked() {
    // Next is hidden before the step is undone, so whatever the player control does to that button
    // during the undo stands.
    Hide_Next_Button();
    if (Orv::Player_Control)
        Orv::Player_Control->Undo_Last_Step();
}

void Game_Screen_Control::Skip_Level_Clicked() {
    Orv::Monetization_Control->Show_Interstitial_For_Level_Retry_Skip();
    // Unlike in Next_Button_Clicked, the buttons are hidden before the player control runs, so it
    // can show them again and have that last.
    Hide_Retry_Skip_Button();
    if (Orv::Player_Control)
        Orv::Player_Control->Game_Screen_Skip_Button_Clicked();
}

void Game_Screen_Control::Retry_Level_Clicked() {
    Orv::Monetization_Control->Show_Interstitial_For_Level_Retry_Skip();
    Hide_Retry_Skip_Button();
    Hide_Undo_Button();
    // Play is marked as stopped before the reload starts, so the routine finds it so from its
    // first step. The routine is started on Game_Control and so belongs to that component, not to
    // this screen.
    Orv::Game_Control->Playing = false;
    Orv::Game_Control->Start_Routine(Orv::Game_Control->Unload_And_Reload_Current_Level());
}

void Game_Screen_Control::Play_Successful_Action_Feedback(int earned_coin) {
    // The amount is only passed on for display; the coin total is not changed here. Without a
    // feedback object a warning is logged and play goes on.
    if (auto* feedback = Success_Feedback_Control.Get())
        feedback->Give_Feedback(earned_coin);
    else
        Get_Engine().Log().Warning(Object().Name() + ": no success feedback to play");
}

}  // namespace neon
