// Achievement_Control: the unlock lists — which items unlock at which level — and the level-end unlock step.
#pragma once

#include "engine/scene/Component.h"

namespace neon {

class Achievement_Control : public eng::Component {
    ENG_COMPONENT(Achievement_Control)
public:
    int Current_Achievement_List = 1;  // one-based number of the active unlock list

    void Set_Achievement_List(int list) { Current_Achievement_List = list; }
    // Ends in exactly one Main_Game_Control.Achievement_Unlock_Show_Complete call.
    void Level_Complete();
};

}  // namespace neon
