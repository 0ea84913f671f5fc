/*
 * Fills the strip with copies of a prefab, one for each item that Achievement_Control names as
 * coming next. Update calls Prepare_View after a gap in its own frames, so a strip that stays in
 * view is not refreshed by a level change alone. Each copy gets its title, icon, level and target
 * here, and its Item_Progress_Element then animates the bar.
 */
#include "items/Items_Progress_Control.h"

#include <algorithm>

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text_Label.h"
#include "engine/ui/Widget.h"
#include "items/Achievement_Control.h"
#include "items/Item_Progress_Element.h"
#include "items/Unlockabe_Item.h"

namespace neon {

void Items_Progress_Control::Describe(eng::Field_List<Items_Progress_Control>& f) {
    f("Item_Count", &Items_Progress_Control::Item_Count)("Item_Progress_Prefab",
                                                         &Items_Progress_Control::Item_Progress_Prefab);
    f.Operation("Prepare_View", &Items_Progress_Control::Prepare_View);
}
ENG_REGISTER_COMPONENT(Items_Progress_Control);

// Adding 1 to both levels also keeps the divisor above zero for an unlock level of 0. Level 4 of 9
// gives 5/10, so 0.1 + 0.8 * 0.5 = 0.5; a level past the unlock is clamped to 0.9.
float Items_Progress_Control::Ratio(int current_level, int unlock_level) {
    const float t =
        std::clamp(static_cast<float>(current_level + 1) / static_cast<float>(unlock_level + 1), 0.0f, 1.0f);
    return 0.1f + (0.9f - 0.1f) * t;
}

void Items_Progress_Control::Update() {
    const uint64_t frame = Get_Engine().Get_Time().Frame;
    // After an update in frame 10, frame 11 passes quietly but frame 12 rebuilds. The flag covers
    // the first update, when there is no earlier frame to compare with.
    if (!shown_before_ || frame > last_frame_ + 1)
        Prepare_View();
    shown_before_ = true;
    last_frame_ = frame;
}

void Items_Progress_Control::Prepare_View() {
    // Clears every child, even if the checks below then return early, so the prefab must not be
    // kept under this object.
    for (const auto& child : Object().Children()) Get_Engine().Destroy(*child);
    eng::Scene_Object* prefab = Item_Progress_Prefab.Get();
    if (!prefab || !Orv::Achievement_Control)
        return;
    const int level = Orv::Game_Control->Current_Level_Index;
    const eng::Widget* shape = prefab->Get_Component<eng::Widget>();
    const float step = shape ? shape->Offset_Max.x - shape->Offset_Min.x : 0.0f;
    int index = 0;
    for (Unlockabe_Item* item : Orv::Achievement_Control->Get_Next_Items(Item_Count)) {
        if (index >= Item_Count)
            break;
        eng::Scene_Object& copy = Get_Engine().Instantiate(*prefab, &Object());
        copy.Set_Active(true);
        // Side by side, centred on the strip.
        if (eng::Widget* w = copy.Get_Component<eng::Widget>()) {
            // With four slots the offsets are -1.5, -0.5, 0.5 and 1.5 steps. Centring uses
            // Item_Count, so a shorter list leaves its gap on the right.
            const float x = step * (static_cast<float>(index) - 0.5f * static_cast<float>(Item_Count - 1));
            w->Offset_Min.x += x;
            w->Offset_Max.x += x;
        }
        ++index;
        Item_Progress_Element* element = copy.Get_Component<Item_Progress_Element>();
        if (!element)
            continue;
        if (eng::Text_Label* title = element->Item_Title.Get()) {
            const Unlockabe_Item* group = item->Get_Group();
            title->Text = group ? group->Get_Item_Title() : "New Item";
        }
        const eng::Picture* icon = item->Get_Item_Icon();
        for (eng::Picture* picture : {element->Item_Icon.Get(), element->Item_Icon_Back.Get()})
            if (picture)
                picture->Sprite = icon ? icon->Sprite : std::string();
        element->Set_Ratio(Ratio(level, item->Unlock_Level));
        if (eng::Text_Label* label = element->Unlock_Level.Get())
            label->Text = "Level " + std::to_string(item->Unlock_Level + 1);
    }
}

}  // namespace neon
