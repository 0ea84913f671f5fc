/*
 * Shows the overlay for a lost level and holds back its two buttons for a moment. Show hides them
 * and starts a timer that brings them back; each button then asks for an interstitial and reports
 * the player's choice to Main_Game_Control. Neither click hides the overlay itself; that is left
 * to Hide.
 */
#include "ui/Level_Failed_Screen_Control.h"

#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "monetization/Monetization_Control.h"

namespace neon {

void Level_Failed_Screen_Control::Describe(eng::Field_List<Level_Failed_Screen_Control>& f) {
    f("Retry_Button", &Level_Failed_Screen_Control::Retry_Button)("Skip_Button",
                                                                  &Level_Failed_Screen_Control::Skip_Button);
    f.Operation("Retry_Clicked", &Level_Failed_Screen_Control::Retry_Clicked);
    f.Operation("Skip_Clicked", &Level_Failed_Screen_Control::Skip_Clicked);
}
ENG_REGISTER_COMPONENT(Level_Failed_Screen_Control);

// Either button may be unset; the other still follows `shown`.
void Level_Failed_Screen_Control::Show_Buttons(bool shown) {
    if (auto* b = Retry_Button.Get())
        b->Set_Active(shown);
    if (auto* b = Skip_Button.Get())
        b->Set_Active(shown);
}

void Level_Failed_Screen_Control::Show() {
    // The buttons go off before the object comes on, so buttons left active by an earlier failure
    // do not appear with the screen.
    Show_Buttons(false);
    Object().Set_Active(true);
    Start_Routine(Delay_Show_Buttons());
}

eng::Routine Level_Failed_Screen_Control::Delay_Show_Buttons() {
    co_await eng::Wait_Seconds{1.25f};
    Show_Buttons(true);
}

void Level_Failed_Screen_Control::Hide() { Object().Set_Active(false); }

// The interstitial is requested first, before Main_Game_Control acts on the choice; Skip_Clicked
// keeps the same order.
void Level_Failed_Screen_Control::Retry_Clicked() {
    Orv::Monetization_Control->Show_Interstitial();
    Orv::Main_Game_Control->On_Retry_Level_Clicked_in_Level_Failed_Screen();
}

void Level_Failed_Screen_Control::Skip_Clicked() {
    Orv::Monetization_Control->Show_Interstitial();
    Orv::Main_Game_Control->On_Skip_Level_Clicked_in_Level_Failed_Screen();
}

}  // namespace neon
