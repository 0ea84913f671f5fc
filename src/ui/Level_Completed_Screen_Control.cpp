/*
 * Runs the overlay for a won level on two timers that Show starts together: one reveals the next
 * button, the other moves on without a press. The timer calls Next_Clicked, the same method that
 * is registered as an operation, so both ways on reach Main_Game_Control through one place.
 */
#include "ui/Level_Completed_Screen_Control.h"

#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "ui/Audio_Control.h"
#include "engine/fx/Haptics.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Level_Completed_Screen_Control::Describe(eng::Field_List<Level_Completed_Screen_Control>& f) {
    f("Next_Button", &Level_Completed_Screen_Control::Next_Button);
    f.Operation("Next_Clicked", &Level_Completed_Screen_Control::Next_Clicked);
}
ENG_REGISTER_COMPONENT(Level_Completed_Screen_Control);

void Level_Completed_Screen_Control::Show() {
    Object().Set_Active(true);
    // Show_Next_Button leaves the button active, so a second showing has to switch it off again.
    if (auto* next = Next_Button.Get())
        next->Set_Active(false);
    Orv::Audio_Control->Play_Neon_Light();
    eng::Haptics::Of(Get_Engine()).Play(eng::Haptic_Type::Success, this);
    // The two waits run side by side, not in turn: Next_Clicked comes 1 s from here, not 3 s.
    Start_Routine(Delay_Show_Next_Button());
    Start_Routine(Delay_Next());
}

void Level_Completed_Screen_Control::Hide() { Object().Set_Active(false); }

void Level_Completed_Screen_Control::Show_Next_Button() {
    if (auto* next = Next_Button.Get())
        next->Set_Active(true);
}

void Level_Completed_Screen_Control::Next_Clicked() {
    Orv::Main_Game_Control->OK_Clicked_On_Level_Completed_Screen();
}

eng::Routine Level_Completed_Screen_Control::Delay_Show_Next_Button() {
    co_await eng::Wait_Seconds{2.0f};
    Show_Next_Button();
}

eng::Routine Level_Completed_Screen_Control::Delay_Next() {
    co_await eng::Wait_Seconds{1.0f};
    Next_Clicked();
}

}  // namespace neon
