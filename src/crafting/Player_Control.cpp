#include "crafting/Player_Control.h"

#include "engine/scene/Field_Traits.h"

namespace neon {

void Player_Control::Describe(eng::Field_List<Player_Control>&) {}
ENG_REGISTER_COMPONENT(Player_Control);

// The crafting modes are not built yet: a level links and plays, but nothing in it reacts.
void Player_Control::Init_Player() {}
void Player_Control::Update_Player_Control() {}
void Player_Control::On_Pointer_Down(eng::Vec2) {}
void Player_Control::On_Pointer_Up(eng::Vec2) {}
void Player_Control::On_Drag(eng::Vec2) {}
void Player_Control::Fail_Screen_Skip_Button_Clicked() {}

}  // namespace neon
