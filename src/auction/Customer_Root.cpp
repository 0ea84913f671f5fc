/*
 * Drives one queue figure by pairing animator states with moves of its local position.
 * `Target_Position` links the methods: a step forward writes it before the tween starts, and the
 * position check measures drift against it. Once the cheer has marked a figure as served, later
 * steps leave it alone.
 */
#include "auction/Customer_Root.h"

#include <cmath>

#include "engine/fx/Animator.h"
#include "engine/fx/Tween_System.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Customer_Root::Describe(eng::Field_List<Customer_Root>& f) {
    f("Customer_Animator", &Customer_Root::Customer_Animator)(
        "Marked_To_Remove", &Customer_Root::Marked_To_Remove)("Target_Position",
                                                              &Customer_Root::Target_Position);
    f.Operation("Return_To_Idle", &Customer_Root::Return_To_Idle);
}
ENG_REGISTER_COMPONENT(Customer_Root);

void Customer_Root::Play(const char* state) {
    if (eng::Animator* a = Customer_Animator.Get())
        a->Play(state);
}

void Customer_Root::Init_Customer() { Target_Position = Object().Local_Position(); }

void Customer_Root::Play_Move_Forward(float distance) {
    if (Marked_To_Remove)
        return;
    eng::Vec3 p = Object().Local_Position();
    // With z = 1.5 and a distance of 1.5 the result is 0, so x becomes 0; from z = 3 it is 1.5 and
    // x is kept.
    p.z -= distance;
    // The customer who reaches the front place stands centred before the panel.
    const bool front = p.z > -kPlace_Tolerance && p.z < kPlace_Tolerance;
    Target_Position = {front ? 0.0f : p.x, p.y, p.z};
    Play("Walk");
    eng::Tween_System::Of(Get_Engine())
        .Move_Local(Object(), Target_Position, kWalk_Seconds)
        .On_Complete([this] { Return_To_Idle(); })
        .Set_Link(*this);
}

void Customer_Root::Play_Happy_Customer() {
    Play("Happy_Customer");
    Marked_To_Remove = true;
}

void Customer_Root::Return_To_Idle() { Play("Wait"); }

// During a walk the target is already the destination, so a check then puts the figure there at
// once.
void Customer_Root::Check_Customer_Positions() {
    if (glm::length(Object().Local_Position() - Target_Position) > kPlace_Tolerance)
        Object().Set_Local_Position(Target_Position);
}

}  // namespace neon
