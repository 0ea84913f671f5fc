#include "ui/Level_Start_Screen_Control.h"

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Field_Traits.h"
#include "items/Game_Elements_Control.h"
#include "ui/Camera_Control.h"
#include "ui/Game_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon {

void Level_Start_Screen_Control::Describe(eng::Field_List<Level_Start_Screen_Control>&) {}
ENG_REGISTER_COMPONENT(Level_Start_Screen_Control);

void Level_Start_Screen_Control::Show() {
    Orv::Camera_Control->Set_Game_Camera();
    Orv::Game_Elements_Control->Show_Game_View();
    Orv::Game_Control->Play_Level();
    Orv::UI_Control->Game_Screen_Control->Show_Game_Screen();
}

}  // namespace neon
