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

// The tube model's reports are only recorded until the crafting modes answer them.
void Player_Control::Update_Level_Progress_Immediate() {
    ++Reported_Progress_Updates;
}
void Player_Control::Pipe_Exploded(eng::Vec3 pos) {
    Reported_Explosions.push_back(pos);
}
void Player_Control::Pipe_Bent() {
    ++Reported_Bends;
}
void Player_Control::Update_Undo_Button() {
    ++Reported_Undo_Button_Updates;
}

}  // namespace neon
