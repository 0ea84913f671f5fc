// Home_Screen_Control: the home view between levels; in play it only leads on to the next level.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Home_Screen_Control : public eng::Component {
    ENG_COMPONENT(Home_Screen_Control)
public:
    eng::Ref<eng::Scene_Object> Upgrade_Notification_Icon;
    int Notifications_Count = 0;
    eng::Ref<eng::Scene_Object> Buttons;

    // With `auto_play` the next level starts 0.75 s later without the home buttons; otherwise,
    // with `show_shop` the upgrade screen opens, else the home screen and its buttons show.
    void Show_Home_Screen(bool auto_play, bool show_shop);
    void Hide_Home_Screen();
    void Play_Button_Clicked();
    void Upgrade_Button_Clicked();
    void Show_Notification_Icon();
    void Hide_Notification_Icon();

private:
    eng::Routine Delay_Hide_Home_Screen(float delay);
};

}  // namespace neon
