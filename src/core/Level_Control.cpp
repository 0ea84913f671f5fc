#include "core/Level_Control.h"

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Player_Control.h"
#include "engine/scene/Field_Traits.h"

namespace neon {

void Level_Control::Describe(eng::Field_List<Level_Control>& f) { f("Player_Control", &Level_Control::Player_Control); }
ENG_REGISTER_COMPONENT(Level_Control);

void Level_Control::Init_Level() {
    if (auto* p = Player_Control.Get()) p->Init_Player();
}

void Level_Control::Update_Level_Control() {
    if (auto* p = Player_Control.Get()) p->Update_Player_Control();
}

void Level_Control::Level_Failed() { Orv::Game_Control->Level_Failed(); }
void Level_Control::Level_Completed() { Orv::Game_Control->Level_Completed(); }

}  // namespace neon
