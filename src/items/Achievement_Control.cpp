#include "items/Achievement_Control.h"

#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Field_Traits.h"

namespace neon {

void Achievement_Control::Describe(eng::Field_List<Achievement_Control>& f) {
    f("Current_Achievement_List", &Achievement_Control::Current_Achievement_List);
}
ENG_REGISTER_COMPONENT(Achievement_Control);

void Achievement_Control::Level_Complete() {
    // The unlock lists are not built yet, so nothing is presented here and the level end goes on.
    Orv::Main_Game_Control->Achievement_Unlock_Show_Complete(false);
}

}  // namespace neon
