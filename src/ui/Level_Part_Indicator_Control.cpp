/*
 * Draws one step of the level path. Status, icon and progress are set independently: the status
 * governs colour, scale and whether the bar is seen, while the fill can be set even when the bar
 * is hidden. Each picture is optional and skipped when unset.
 */
#include "ui/Level_Part_Indicator_Control.h"

#include <algorithm>

#include "core/Orv.h"
#include "core/Settings.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Picture.h"

namespace neon {

void Level_Part_Indicator_Control::Describe(eng::Field_List<Level_Part_Indicator_Control>& f) {
    f("Background", &Level_Part_Indicator_Control::Background)("Progress_Bar",
                                                               &Level_Part_Indicator_Control::Progress_Bar)(
        "Food_Icon", &Level_Part_Indicator_Control::Food_Icon);
}
ENG_REGISTER_COMPONENT(Level_Part_Indicator_Control);

void Level_Part_Indicator_Control::Set_Status(int status) {
    // Checked before anything is touched, so an unknown status leaves the whole previous look in
    // place, not half of it.
    if (status < -1 || status > 1)
        return;
    const eng::Vec4 white(1.0f);
    // Without Settings a done step falls back to white.
    if (eng::Picture* bg = Background.Get())
        bg->Color = status == -1 && Orv::Settings ? Orv::Settings->Icon_BG_Completed : white;
    if (eng::Picture* bar = Progress_Bar.Get()) {
        if (status == 0) {
            // The bar and its frame both: an indicator that was done or to come hid the bar itself.
            if (eng::Scene_Object* frame = bar->Object().Parent())
                frame->Set_Active(true);
            bar->Object().Set_Active(true);
        } else {
            bar->Object().Set_Active(false);
        }
    }
    // This replaces the object's local scale instead of multiplying it, so repeated calls do not
    // add up.
    const float scale = status == 0 ? 1.25f : 0.9f;
    Object().Set_Local_Scale({scale, scale, scale});
}

void Level_Part_Indicator_Control::Set_Food_Icon(const eng::Picture& picture) {
    if (eng::Picture* icon = Food_Icon.Get())
        icon->Sprite = picture.Sprite;
}

// The fill keeps a tenth clear at both ends: p = 0.5 gives 0.1 + 0.4 = 0.5, while p = 4 is clamped
// to 1 and gives 0.9.
void Level_Part_Indicator_Control::Set_Progress(float p) {
    if (eng::Picture* bar = Progress_Bar.Get())
        bar->Set_Fill_Amount(0.1f + 0.8f * std::clamp(p, 0.0f, 1.0f));
}

}  // namespace neon
