/*
 * Forwards screen and effect requests to the components that carry them out, holding no state
 * beyond its references to them. Screen calls dereference their reference directly, so those must
 * be set before use, while the particle effects treat an empty reference as nothing to play. The
 * end of a level is the one timed path: the completed screen is shown at once and a routine
 * launches the confetti later.
 */
#include "ui/UI_Control.h"

#include "core/Orv.h"
#include "core/Screen_Touch.h"
#include "core/Tutorial_Control.h"
#include "engine/fx/Particle_System.h"
#include "engine/scene/Field_Traits.h"
#include "engine/ui/Sprite_Library.h"
#include "engine/ui/Text_Label.h"
#include "items/Notification_Control.h"
#include "items/Upgrade_Screen_Control.h"
#include "ui/Achievement_Show_Screen_Control.h"
#include "ui/Auction_Screen_Control.h"
#include "ui/Game_Screen_Control.h"
#include "ui/Home_Screen_Control.h"
#include "ui/Level_Completed_Screen_Control.h"
#include "ui/Level_Failed_Screen_Control.h"
#include "ui/Level_Start_Screen_Control.h"
#include "ui/Loading_Screen_Control.h"
#include "ui/Message_Popup_Control.h"
#include "ui/Not_Enough_Coins_Popup_Control.h"
#include "ui/Sprite_Shapes.h"

namespace neon {

// Pairs each reference with a string name. The names are separate from the C++ identifiers, so
// renaming a member leaves its string unchanged, and a new reference needs its own entry here.
void UI_Control::Describe(eng::Field_List<UI_Control>& f) {
    f("Screen_Touch", &UI_Control::Screen_Touch)("Coins_Indicator", &UI_Control::Coins_Indicator)(
        "Confetti_Particles", &UI_Control::Confetti_Particles)(
        "Mini_Confetti_Particles", &UI_Control::Mini_Confetti_Particles)("Tube_Crash_Particles",
                                                                         &UI_Control::Tube_Crash_Particles)(
        "Loading_Screen", &UI_Control::Loading_Screen)("Level_Start_Screen_Control",
                                                       &UI_Control::Level_Start_Screen_Control)(
        "Level_Failed_Screen_Control", &UI_Control::Level_Failed_Screen_Control)(
        "Level_Completed_Screen_Control", &UI_Control::Level_Completed_Screen_Control)(
        "Achievement_Show_Screen_Control", &UI_Control::Achievement_Show_Screen_Control)(
        "Home_Screen_Control", &UI_Control::Home_Screen_Control)("Game_Screen_Control",
                                                                 &UI_Control::Game_Screen_Control)(
        "Auction_Screen_Control", &UI_Control::Auction_Screen_Control)("Upgrade_Screen_Control",
                                                                       &UI_Control::Upgrade_Screen_Control)(
        "Message_Popup_Control", &UI_Control::Message_Popup_Control)("Notification_Control",
                                                                     &UI_Control::Notification_Control)(
        "Not_Enough_Coins_Popup_Control", &UI_Control::Not_Enough_Coins_Popup_Control);
    // Just these three take no arguments and are listed by name; the other methods are reached
    // through C++ calls.
    f.Operation("Show_Loading_Screen", &UI_Control::Show_Loading_Screen);
    f.Operation("Hide_Loading_Screen", &UI_Control::Hide_Loading_Screen);
    f.Operation("Show_Game_Screen", &UI_Control::Show_Game_Screen);
}
ENG_REGISTER_COMPONENT(UI_Control);

void UI_Control::Awake() { Sprite_Shapes::Declare_All(eng::Sprite_Library::Of(Get_Engine())); }

void UI_Control::Show_Loading_Screen() { Loading_Screen->Show(); }
void UI_Control::Hide_Loading_Screen() { Loading_Screen->Hide(); }
void UI_Control::Delay_Hide_Loading_Screen(float delay) { Loading_Screen->Hide(delay); }
void UI_Control::Show_Level_Start_Screen() { Level_Start_Screen_Control->Show(); }
void UI_Control::Hide_Level_Start_Screen() { Orv::Tutorial_Control->Level_Start(); }

// Returns without waiting for the confetti, because the delay runs in its own routine.
void UI_Control::Show_End_Game_Screen() {
    Level_Completed_Screen_Control->Show();
    Start_Routine(Delay_Confetti());
}

eng::Routine UI_Control::Delay_Confetti() {
    // Suspends this routine alone for two seconds. The confetti reference is read after the wait,
    // so its value at that moment decides whether anything plays.
    co_await eng::Wait_Seconds{2.0f};
    Play_Confetti();
}

namespace {
void Replay(eng::Particle_System* particles) {
    if (!particles)
        return;
    // Particles left from an earlier burst are removed first, so two quick calls don't overlap.
    particles->Clear();
    particles->Play();
}
}  // namespace

void UI_Control::Play_Confetti() { Replay(Confetti_Particles.Get()); }
void UI_Control::Play_Mini_Confetti() { Replay(Mini_Confetti_Particles.Get()); }

void UI_Control::Play_Tube_Crash_Particles(eng::Vec3 point) {
    eng::Particle_System* crash = Tube_Crash_Particles.Get();
    if (!crash)
        return;
    eng::Scene_Object& o = crash->Object();
    // Position is set before Play so the burst starts at the new place. With the object at z = -2,
    // a point of (3, 4, 9) puts it at (3, 4, -2).
    o.Set_Position({point.x, point.y, o.Position().z});
    crash->Play();
}

void UI_Control::Hide_End_Game_Screen() { Level_Completed_Screen_Control->Hide(); }

void UI_Control::Show_Level_Failed_Screen() {
    Level_Failed_Screen_Control->Show();
    Game_Screen_Control->Hide_Game_Screen();
}

// Leaves the game screen hidden; Show_Game_Screen is the call that brings it back.
void UI_Control::Hide_Level_Failed_Screen() { Level_Failed_Screen_Control->Hide(); }
void UI_Control::Show_Game_Screen() { Game_Screen_Control->Show_Game_Screen(); }
void UI_Control::Update_All() { Game_Screen_Control->Update_Screen(); }

}  // namespace neon
