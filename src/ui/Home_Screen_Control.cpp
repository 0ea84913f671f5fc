#include "ui/Home_Screen_Control.h"

#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "ui/Loading_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon {

void Home_Screen_Control::Describe(eng::Field_List<Home_Screen_Control>& f) {
    f("Upgrade_Notification_Icon", &Home_Screen_Control::Upgrade_Notification_Icon)(
        "Notifications_Count", &Home_Screen_Control::Notifications_Count)("Buttons", &Home_Screen_Control::Buttons);
    f.Operation("Play_Button_Clicked", &Home_Screen_Control::Play_Button_Clicked);
    f.Operation("Upgrade_Button_Clicked", &Home_Screen_Control::Upgrade_Button_Clicked);
}
ENG_REGISTER_COMPONENT(Home_Screen_Control);

// The camera placements, the scene's home view and the menu click sound arrive with the camera,
// the items views and sound; the flow below is complete without them.
void Home_Screen_Control::Show_Home_Screen(bool auto_play, bool show_shop) {
    if (auto_play) {
        Orv::Main_Game_Control->Delay_Start_Level();
    } else if (show_shop) {
        Upgrade_Button_Clicked();
    } else {
        Object().Set_Active(true);
        if (auto* b = Buttons.Get()) b->Set_Active(true);
    }
}

void Home_Screen_Control::Hide_Home_Screen() {
    Object().Set_Active(false);
    if (auto* b = Buttons.Get()) b->Set_Active(false);
}

void Home_Screen_Control::Play_Button_Clicked() {
    Orv::Main_Game_Control->Start_Level();
    // Hidden under the finished fade.
    Start_Routine(Delay_Hide_Home_Screen(Orv::UI_Control->Loading_Screen->Fade_Duration));
}

eng::Routine Home_Screen_Control::Delay_Hide_Home_Screen(float delay) {
    co_await eng::Wait_Seconds{delay};
    Hide_Home_Screen();
}

void Home_Screen_Control::Upgrade_Button_Clicked() {
    // The upgrade screen is not built yet: say so rather than leave the player on a dead screen.
    Get_Engine().Log().Warning("Upgrade screen is not available yet");
    Hide_Home_Screen();
}

void Home_Screen_Control::Show_Notification_Icon() {
    ++Notifications_Count;
    if (auto* icon = Upgrade_Notification_Icon.Get()) icon->Set_Active(true);
}

void Home_Screen_Control::Hide_Notification_Icon() {
    if (Notifications_Count > 0) --Notifications_Count;
    if (Notifications_Count == 0)
        if (auto* icon = Upgrade_Notification_Icon.Get()) icon->Set_Active(false);
}

}  // namespace neon
