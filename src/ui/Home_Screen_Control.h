// Home_Screen_Control: the home view between levels; in play it only leads on to the next level.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Text_Label;
}

namespace neon {

class Level_Group_Control;

class Home_Screen_Control : public eng::Component {
    ENG_COMPONENT(Home_Screen_Control)
public:
    eng::Ref<eng::Scene_Object> Upgrade_Notification_Icon;
    int Notifications_Count = 0;
    eng::Ref<eng::Scene_Object> Buttons;
    eng::Ref<eng::Text_Label> Level_Text;
    eng::Ref<Level_Group_Control> Level_Info_Group;  // its own overlay, so it shows in auto-play too

    // With `auto_play` the next level starts 0.75 s later without the home buttons; otherwise,
    // with `show_shop` the upgrade screen opens, else the home screen and its buttons show. The
    // home camera and view, and the level info, come with both home forms.
    void Show_Home_Screen(bool auto_play, bool show_shop);
    // Hides the level info, the screen and its buttons.
    void Hide_Home_Screen();
    // After 0.5 s: the level info group shows, the level text reads "Level " and the level's
    // number as a player counts it (the stored index plus one), and the group's icons update.
    eng::Routine Show_Level_Info();
    void Hide_Level_Info();
    void Play_Button_Clicked();
    void Upgrade_Button_Clicked();
    void Show_Notification_Icon();
    void Hide_Notification_Icon();

private:
    eng::Routine Delay_Hide_Home_Screen(float delay);
};

}  // namespace neon
