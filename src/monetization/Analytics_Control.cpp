#include "monetization/Analytics_Control.h"

#include "core/Orv.h"
#include "crafting/Player_Control.h"
#include "engine/scene/Field_Traits.h"

namespace neon {

void Analytics_Control::Describe(eng::Field_List<Analytics_Control>&) {}
ENG_REGISTER_COMPONENT(Analytics_Control);

namespace {
std::string Section() {
    const Player_Control* player = Orv::Player_Control;
    return player ? Player_Control::Mode_Name(player->Game_Mode) : "None";
}
}  // namespace

void Analytics_Control::Send_Level_Section_Start() { Record("Level_Section_Start:" + Section()); }
void Analytics_Control::Send_Level_Section_Complete() { Record("Level_Section_Complete:" + Section()); }

}  // namespace neon
