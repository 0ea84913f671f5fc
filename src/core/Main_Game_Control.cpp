/*
 * Steers the game from one level to the next by calling the screens, Game_Control and the input
 * switch in turn. Awake publishes the controllers in Orv, then Start loads the saved state and
 * begins a level behind the loading screen. A completed level goes through the end screen, the
 * auction and the achievements before it is finished. Level_Starting and Input_Enabled carry state
 * between these steps, which arrive as separate calls. Rewarded videos are requested from
 * Monetization_Control, and their rewards come back through the RV_Completed methods.
 */
#include "core/Main_Game_Control.h"

#include "core/Game_Control.h"
#include "core/Input_Control.h"
#include "core/Orv.h"
#include "core/Settings.h"
#include "core/Tutorial_Control.h"
#include "engine/scene/Field_Traits.h"
#include "items/Achievement_Control.h"
#include "items/Game_Elements_Control.h"
#include "items/Unlockabe_Item.h"
#include "monetization/Analytics_Control.h"
#include "monetization/Monetization_Control.h"
#include "ui/Achievement_Show_Screen_Control.h"
#include "ui/Audio_Control.h"
#include "ui/Auction_Screen_Control.h"
#include "ui/Camera_Control.h"
#include "ui/Game_Screen_Control.h"
#include "ui/Home_Screen_Control.h"
#include "ui/Level_Completed_Screen_Control.h"
#include "ui/Level_Failed_Screen_Control.h"
#include "ui/Loading_Screen_Control.h"
#include "ui/Not_Enough_Coins_Popup_Control.h"
#include "ui/UI_Control.h"

namespace neon {

void Main_Game_Control::Describe(eng::Field_List<Main_Game_Control>& f) {
    f("UI_Control", &Main_Game_Control::UI_Control)("Input_Control", &Main_Game_Control::Input_Control)(
        "Audio_Control", &Main_Game_Control::Audio_Control)("Game_Control", &Main_Game_Control::Game_Control)(
        "Achievement_Control", &Main_Game_Control::Achievement_Control)(
        "Camera_Control", &Main_Game_Control::Camera_Control)("Game_Elements_Control",
                                                              &Main_Game_Control::Game_Elements_Control)(
        "Settings", &Main_Game_Control::Settings)("Analytics_Control", &Main_Game_Control::Analytics_Control)(
        "Monetization_Control", &Main_Game_Control::Monetization_Control)(
        "Tutorial_Control", &Main_Game_Control::Tutorial_Control);
    // Operations are looked up by these strings, so renaming a method must leave its string alone
    // or the calls that name it no longer match.
    f.Operation("Start_Level", &Main_Game_Control::Start_Level);
    f.Operation("Delay_Start_Level", &Main_Game_Control::Delay_Start_Level);
    f.Operation("Show_Shop_On_Home", &Main_Game_Control::Show_Shop_On_Home);
    f.Operation("OK_Clicked_On_Level_Completed_Screen",
                &Main_Game_Control::OK_Clicked_On_Level_Completed_Screen);
    f.Operation("Auction_Complete", &Main_Game_Control::Auction_Complete);
    f.Operation("On_Retry_Level_Clicked_in_Level_Failed_Screen",
                &Main_Game_Control::On_Retry_Level_Clicked_in_Level_Failed_Screen);
    f.Operation("On_Skip_Level_Clicked_in_Level_Failed_Screen",
                &Main_Game_Control::On_Skip_Level_Clicked_in_Level_Failed_Screen);
    f.Operation("Best_Offer_Clicked_In_Auction", &Main_Game_Control::Best_Offer_Clicked_In_Auction);
    f.Operation("Watch_Ads_Clicked_On_Not_Enough_Coins_Popup",
                &Main_Game_Control::Watch_Ads_Clicked_On_Not_Enough_Coins_Popup);
}
ENG_REGISTER_COMPONENT(Main_Game_Control);

// Reads each reference once, so a reference set later does not reach Orv. This has to run before
// Game_Control wakes, because that class uses the controllers while waking.
void Main_Game_Control::Awake() {
    Orv::Main_Game_Control = this;
    Orv::UI_Control = UI_Control.Get();
    Orv::Input_Control = Input_Control.Get();
    Orv::Game_Control = Game_Control.Get();
    Orv::Achievement_Control = Achievement_Control.Get();
    Orv::Camera_Control = Camera_Control.Get();
    Orv::Game_Elements_Control = Game_Elements_Control.Get();
    Orv::Audio_Control = Audio_Control.Get();
    Orv::Analytics_Control = Analytics_Control.Get();
    Orv::Monetization_Control = Monetization_Control.Get();
    Orv::Settings = Settings.Get();
    Orv::Tutorial_Control = Tutorial_Control.Get();
}

void Main_Game_Control::On_Destroy() {
    // If another instance has published itself since, Orv holds its pointers, and destroying this
    // one must leave them in place.
    if (Orv::Main_Game_Control == this)
        Orv::Clear();
}

void Main_Game_Control::Start() { Start_Game(); }

// The saved state is loaded once, before the first level; later levels enter through Start_Level
// and do not load it again.
void Main_Game_Control::Start_Game() {
    Game_Control->Load_Game_State();
    Start_Level();
}

void Main_Game_Control::Start_Level() {
    // The flag stays set until On_Level_Ready clears it, so two quick taps start one load.
    if (Level_Starting)
        return;
    Level_Starting = true;
    UI_Control->Show_Loading_Screen();
    Start_Routine(Delay_Load_Level());
}

eng::Routine Main_Game_Control::Delay_Load_Level() {
    // Waits as long as the loading screen's fade takes, so that the level work begins after the
    // fade time and not during it.
    co_await eng::Wait_Seconds{UI_Control->Loading_Screen->Fade_Duration};
    Game_Control->Start_Game();
}

// Level_Starting is not set during this delay. Calls at 0 and 0.2 seconds run two timers, ending
// at 0.75 and 0.95, and the second is dropped in Start_Level if the first level is still starting.
void Main_Game_Control::Delay_Start_Level() { Start_Routine(c_Delay_Start_Level()); }

eng::Routine Main_Game_Control::c_Delay_Start_Level() {
    co_await eng::Wait_Seconds{0.75f};
    Start_Level();
}

// Shows the loading screen itself as well, which covers a preparation that did not begin in
// Start_Level. Input stays off until On_Level_Ready.
void Main_Game_Control::On_Level_Preparing() {
    UI_Control->Show_Loading_Screen();
    Input_Control->Input_Enabled = false;
}

void Main_Game_Control::On_Level_Ready() {
    UI_Control->Hide_Loading_Screen();
    Level_Starting = false;
    Input_Control->Input_Enabled = true;
    UI_Control->Show_Level_Start_Screen();
}

void Main_Game_Control::On_Level_Complete() {
    Monetization_Control->Show_Interstitial_For_Level_End();
    Start_Routine(Delay_Show_End_Game_Screen());
}

// Input still works during the short wait and goes off just before the end screen appears. The
// switch stops Input_Control's listeners; it is turned on again in
// Achievement_Unlock_Show_Complete.
eng::Routine Main_Game_Control::Delay_Show_End_Game_Screen() {
    co_await eng::Wait_Seconds{0.1f};
    Input_Control->Input_Enabled = false;
    UI_Control->Show_End_Game_Screen();
}

void Main_Game_Control::OK_Clicked_On_Level_Completed_Screen() {
    UI_Control->Level_Completed_Screen_Control->Hide();
    UI_Control->Game_Screen_Control->Hide_Game_Screen();
    UI_Control->Auction_Screen_Control->Show_Auction_Screen();
}

// Hands the flow to Achievement_Control; this class goes on when Achievement_Unlock_Show_Complete
// is called.
void Main_Game_Control::Auction_Complete() { Achievement_Control->Level_Complete(); }

// The level is finished in every case, before a screen is chosen. With show_unlocked_item true, no
// screen is opened here. Otherwise a set Show_Shop opens the upgrades once and is reset, so the
// next level leads to the home screen again.
void Main_Game_Control::Achievement_Unlock_Show_Complete(bool show_unlocked_item) {
    Game_Control->Finish_Current_Level();
    if (!show_unlocked_item) {
        if (Show_Shop) {
            UI_Control->Home_Screen_Control->Upgrade_Button_Clicked();
            Show_Shop = false;
        } else {
            UI_Control->Home_Screen_Control->Show_Home_Screen(true, false);
        }
    }
    Input_Control->Input_Enabled = true;
}

void Main_Game_Control::On_Level_Failed() {
    Input_Control->Input_Enabled = false;
    UI_Control->Show_Level_Failed_Screen();
}

// Leaves input off, as On_Level_Failed set it; On_Level_Ready turns it on again.
void Main_Game_Control::On_Retry_Level_Clicked_in_Level_Failed_Screen() {
    UI_Control->Level_Failed_Screen_Control->Hide();
    Game_Control->Retry_Level();
}

void Main_Game_Control::On_Skip_Level_Clicked_in_Level_Failed_Screen() {
    UI_Control->Level_Failed_Screen_Control->Hide();
    UI_Control->Game_Screen_Control->Show_Game_Screen();
    Game_Control->Skip_To_Paint_Mode();
    // Skipping goes on without a level start from here, so input has to be restored at once.
    Input_Control->Input_Enabled = true;
}

// --- rewarded videos ---
// The completions run at the end of a frame, when a screen may have gone: each receiver is checked.

void Main_Game_Control::Best_Offer_Clicked_In_Auction() { Monetization_Control->Show_RV_For_Auction(); }
// The auction screen gives the offer itself, so without it nothing happens here.
void Main_Game_Control::RV_Completed_For_Auction() {
    if (Auction_Screen_Control* auction = UI_Control->Auction_Screen_Control.Get())
        auction->Give_Best_Offer();
}

// Store, gameplay and level unlock each have their own request and completion, because the item
// handles each reward with a different method.
void Main_Game_Control::Watch_Ads_Clicked_For_Item_In_Store(Unlockabe_Item& item) {
    Monetization_Control->Show_RV_For_Item_In_Store(item);
}
// The item comes as a reference, so the caller must pass one that still exists.
void Main_Game_Control::RV_Completed_For_Item_In_Store(Unlockabe_Item& item) {
    item.Ads_Watched_For_Item_In_Store();
}

void Main_Game_Control::Watch_Ads_Clicked_For_Item_In_Gameplay(Unlockabe_Item& item) {
    Monetization_Control->Show_RV_For_Item_In_Gameplay(item);
}
void Main_Game_Control::RV_Completed_For_Item_In_Gameplay(Unlockabe_Item& item) {
    item.Ads_Watched_For_Item_In_Gameplay();
}

void Main_Game_Control::Watch_Ads_Clicked_For_Item_On_Level_Unlock(Unlockabe_Item& item) {
    Monetization_Control->Show_RV_For_Item_On_Level_Unlock(item);
}
// The item takes its reward first, even when the unlock screen has gone.
void Main_Game_Control::RV_Completed_For_Item_On_Level_Unlock(Unlockabe_Item& item) {
    item.Ads_Watched_For_Item_On_Level_Unlock();
    // Only a reward for the item the open unlock screen presents closes it.
    if (Achievement_Show_Screen_Control* screen = UI_Control->Achievement_Show_Screen_Control.Get())
        screen->Ads_Watched_For_Item_On_Level_Unlock(item);
}

void Main_Game_Control::Watch_Ads_Clicked_On_Not_Enough_Coins_Popup() {
    Monetization_Control->Show_RV_For_Coins();
}
// The coins are given by the popup, not by this method.
void Main_Game_Control::RV_Completed_For_Coins() {
    if (Not_Enough_Coins_Popup_Control* popup = UI_Control->Not_Enough_Coins_Popup_Control.Get())
        popup->Give_Coins();
}

}  // namespace neon
