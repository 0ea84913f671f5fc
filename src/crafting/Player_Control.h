// Player_Control: the level's crafting controller. The flow drives it through these operations; the
// crafting modes (bending, painting, frame, plugin) fill it in.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform_Math.h"

namespace neon {

class Player_Control : public eng::Component {
    ENG_COMPONENT(Player_Control)
public:
    // Called once the level scene is linked: prepares guides and tubes for play.
    virtual void Init_Player();
    // Called every frame while the level is played.
    virtual void Update_Player_Control();
    // Pointer events of the level, in logical screen pixels, while it is played.
    virtual void On_Pointer_Down(eng::Vec2 pos);
    virtual void On_Pointer_Up(eng::Vec2 pos);
    virtual void On_Drag(eng::Vec2 delta);
    // The failed screen's Skip: the current tube is completed and play moves on.
    virtual void Fail_Screen_Skip_Button_Clicked();
};

}  // namespace neon
