/*
 * Leads the player from one level to the next along one of three paths: straight into the next
 * level, to the upgrade screen, or to a home overlay that waits for a button. Show_Home_Screen
 * picks the path; the two home forms also start a routine that brings in the level info after a
 * wait. The buttons hand over to Main_Game_Control or the upgrade screen and then take the overlay
 * down. A separate counter decides whether the upgrade notification icon is lit.
 */
#include "ui/Home_Screen_Control.h"

#include "core/Game_Control.h"
#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/ui/Text_Label.h"
#include "items/Game_Elements_Control.h"
#include "items/Upgrade_Screen_Control.h"
#include "ui/Audio_Control.h"
#include "ui/Camera_Control.h"
#include "ui/Level_Group_Control.h"
#include "ui/Loading_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon {

void Home_Screen_Control::Describe(eng::Field_List<Home_Screen_Control>& f) {
    f("Upgrade_Notification_Icon", &Home_Screen_Control::Upgrade_Notification_Icon)(
        "Notifications_Count", &Home_Screen_Control::Notifications_Count)(
        "Buttons", &Home_Screen_Control::Buttons)("Level_Text", &Home_Screen_Control::Level_Text)(
        "Level_Info_Group", &Home_Screen_Control::Level_Info_Group);
    f.Operation("Play_Button_Clicked", &Home_Screen_Control::Play_Button_Clicked);
    f.Operation("Upgrade_Button_Clicked", &Home_Screen_Control::Upgrade_Button_Clicked);
}
ENG_REGISTER_COMPONENT(Home_Screen_Control);

// `auto_play` is tested first, so it wins when both flags are set. That branch leaves the home
// object and Buttons as they are and shows just the level info, which is a separate overlay.
void Home_Screen_Control::Show_Home_Screen(bool auto_play, bool show_shop) {
    if (auto_play) {
        Orv::Camera_Control->Set_Home_Camera(false);
        Orv::Game_Elements_Control->Show_Home_View();
        Orv::Main_Game_Control->Delay_Start_Level();
        Orv::Audio_Control->Play_Menu_Click();
        Start_Routine(Show_Level_Info());
    } else if (show_shop) {
        Upgrade_Button_Clicked();
    } else {
        Object().Set_Active(true);
        Orv::Camera_Control->Set_Home_Camera(false);
        Orv::Game_Elements_Control->Show_Home_View();
        if (auto* b = Buttons.Get())
            b->Set_Active(true);
        Start_Routine(Show_Level_Info());
    }
}

// The refs are read after the wait, so they give what is there at that moment. Group, text and
// icons then change in one go with no further wait between them. Index 0 gives "Level 1".
eng::Routine Home_Screen_Control::Show_Level_Info() {
    co_await eng::Wait_Seconds{0.5f};
    Level_Group_Control* group = Level_Info_Group.Get();
    if (group)
        group->Object().Set_Active(true);
    // The stored index counts from 0; players count levels from 1.
    if (auto* text = Level_Text.Get())
        text->Text = "Level " + std::to_string(Orv::Game_Control->Current_Level_Index + 1);
    if (group)
        group->Update_Group_Display();
}

void Home_Screen_Control::Hide_Level_Info() {
    if (auto* group = Level_Info_Group.Get())
        group->Object().Set_Active(false);
}

void Home_Screen_Control::Hide_Home_Screen() {
    Hide_Level_Info();
    Object().Set_Active(false);
    if (auto* b = Buttons.Get())
        b->Set_Active(false);
}

// The home screen stays up for Fade_Duration seconds, 0.25 by default, because hiding it at once
// would bare the scene before the fade has covered it.
void Home_Screen_Control::Play_Button_Clicked() {
    Orv::Main_Game_Control->Start_Level();
    // Hidden under the finished fade.
    Start_Routine(Delay_Hide_Home_Screen(Orv::UI_Control->Loading_Screen->Fade_Duration));
    Orv::Audio_Control->Play_Menu_Click();
}

eng::Routine Home_Screen_Control::Delay_Hide_Home_Screen(float delay) {
    co_await eng::Wait_Seconds{delay};
    Hide_Home_Screen();
}

// Show_Home_Screen also calls this for `show_shop`, so that path plays the click sound and hides
// the home overlay and level info too.
void Home_Screen_Control::Upgrade_Button_Clicked() {
    if (Upgrade_Screen_Control* screen = Orv::UI_Control->Upgrade_Screen_Control.Get())
        screen->Show_Upgrade_Screen();
    else
        Get_Engine().Log().Warning("Upgrade screen is not available");
    Hide_Home_Screen();
    Orv::Audio_Control->Play_Menu_Click();
}

void Home_Screen_Control::Show_Notification_Icon() {
    ++Notifications_Count;
    if (auto* icon = Upgrade_Notification_Icon.Get())
        icon->Set_Active(true);
}

// The icon goes out with the last notification: after two shows, the first hide leaves a count of
// 1 and the icon lit, the second reaches 0 and turns it off. The count never drops below 0 here,
// so an extra hide cannot swallow a later show.
void Home_Screen_Control::Hide_Notification_Icon() {
    if (Notifications_Count > 0)
        --Notifications_Count;
    if (Notifications_Count == 0)
        if (auto* icon = Upgrade_Notification_Icon.Get())
            icon->Set_Active(false);
}

}  // namespace neon
