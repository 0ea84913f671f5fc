#include "ui/Level_Start_Screen_Control.h"

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Field_Traits.h"
#include "items/Game_Elements_Control.h"
#include "ui/Camera_Control.h"
#include "ui/Game_Screen_Control.h"
#include "ui/Home_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon {

void Level_Start_Screen_Control::Describe(eng::Field_List<Level_Start_Screen_Control>&) {}
ENG_REGISTER_COMPONENT(Level_Start_Screen_Control);

void Level_Start_Screen_Control::Show() {
    Orv::Camera_Control->Set_Game_Camera();
    // The level info of the home step (shown in auto-play too) gives way to play.
    Orv::UI_Control->Home_Screen_Control->Hide_Level_Info();
    Orv::Game_Elements_Control->Show_Game_View();
    Orv::Game_Control->Play_Level();
    Orv::UI_Control->Game_Screen_Control->Show_Game_Screen();
}

}  // namespace neon
