// Achievement_Show_Screen_Control: the level-end screen that presents newly unlocked items.
#pragma once

#include "engine/scene/Component.h"

namespace neon {

class Achievement_Show_Screen_Control : public eng::Component {
    ENG_COMPONENT(Achievement_Show_Screen_Control)
public:
    // The video for the presented item has paid out: the screen closes and the level end goes on.
    void Ads_Watched_For_Item_On_Level_Unlock();
};

}  // namespace neon
