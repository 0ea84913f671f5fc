// Level_Control: the root component of every level scene; the flow reaches the level's crafting through it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Player_Control;

class Level_Control : public eng::Component {
    ENG_COMPONENT(Level_Control)
public:
    eng::Ref<::neon::Player_Control> Player_Control;  // set in the level scene

    void Init_Level();
    void Update_Level_Control();
    void Level_Failed();
    void Level_Completed();
};

}  // namespace neon
