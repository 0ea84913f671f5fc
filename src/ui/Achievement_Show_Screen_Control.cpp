#include "ui/Achievement_Show_Screen_Control.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"

namespace neon {

void Achievement_Show_Screen_Control::Describe(eng::Field_List<Achievement_Show_Screen_Control>&) {}
ENG_REGISTER_COMPONENT(Achievement_Show_Screen_Control);

void Achievement_Show_Screen_Control::Ads_Watched_For_Item_On_Level_Unlock() {
    Get_Engine().Log().Warning("Unlock screen is not available yet");
}

}  // namespace neon
