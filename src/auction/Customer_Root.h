// Customer_Root: one customer figure of the queue — walks a place forward, waits, cheers when served.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"

namespace eng {
class Animator;
}

namespace neon {

class Customer_Root : public eng::Component {
    ENG_COMPONENT(Customer_Root)
public:
    static constexpr float kWalk_Seconds = 0.5f;
    static constexpr float kPlace_Tolerance = 0.1f;

    eng::Ref<eng::Animator> Customer_Animator;  // states "Walk", "Wait" and "Happy_Customer"
    bool Marked_To_Remove = false;              // served and leaving
    eng::Vec3 Target_Position{0.0f};            // local place the figure should stand on

    // Takes the current local position as the figure's place.
    void Init_Customer();
    // Walks `distance` forward (towards local z = 0) over half a second, then waits; a figure
    // that arrives at the front place stands centred. A served figure does not move.
    void Play_Move_Forward(float distance);
    // Cheers and leaves; from now on the figure is served.
    void Play_Happy_Customer();
    void Return_To_Idle();
    // Snaps back to the place when the figure stands more than 0.1 away from it.
    void Check_Customer_Positions();

private:
    void Play(const char* state);
};

}  // namespace neon
