// Player_Control: the level's crafting controller. The flow drives it through these operations; the
// crafting modes (bending, painting, frame, plugin) fill it in.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform_Math.h"

namespace neon {

class Player_Control : public eng::Component {
    ENG_COMPONENT(Player_Control)
public:
    // The crafting stages of a level, in play order.
    enum class e_Game_Mode { Bending = 0, Painting = 1, Frame = 2, Plugin = 3 };
    e_Game_Mode Game_Mode = e_Game_Mode::Bending;

    // What the tube model has reported so far, until the crafting modes act on the reports.
    int Reported_Progress_Updates = 0;
    int Reported_Bends = 0;
    int Reported_Undo_Button_Updates = 0;
    std::vector<eng::Vec3> Reported_Explosions;  // world positions of the bursting bones

    // The tube turned by itself (auto-bend step): refresh the shape progress now.
    virtual void Update_Level_Progress_Immediate();
    // A tube burst at world position `pos`: the attempt fails.
    virtual void Pipe_Exploded(eng::Vec3 pos);
    // A release changed the active tube's shape.
    virtual void Pipe_Bent();
    // An undo restored a shape; the undo button hides once no step is left.
    virtual void Update_Undo_Button();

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
