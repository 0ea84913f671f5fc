// Level_Control: the root component of every level scene; the flow reaches the level's crafting through it.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Material;
}

namespace neon {

class Player_Control;

class Level_Control : public eng::Component {
    ENG_COMPONENT(Level_Control)
public:
    eng::Ref<::neon::Player_Control> Player_Control;  // set in the level scene
    // The plug (an object name below Game_Control.Plugins_Root, such as "Plug_Blink") whose light
    // pattern the finished sign shows when no plug was dropped on the socket; "" lights it steadily.
    std::string Plug;
    // The workshop's back-wall material while this level is played (null: the main scene's own).
    std::shared_ptr<eng::Material> Background;

    void Init_Level();
    void Update_Level_Control();
    void Level_Failed();
    void Level_Completed();
    // Puts the level's plug pattern on the sign at `pipes_root` unless a plug already lit it.
    void Light_With_Level_Plug(eng::Scene_Object& pipes_root);
    void On_Destroy() override;

private:
    eng::Ref<eng::Component> wall_;               // the back wall this level dressed, if any
    std::shared_ptr<eng::Material> wall_before_;  // its material before this level
};

}  // namespace neon
