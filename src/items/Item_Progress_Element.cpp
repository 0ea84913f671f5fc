/*
 * Animates an icon filling up: Set_Ratio stores the target and empties the icon, then each Update
 * adds a step until the target is reached. The progress itself is kept in the picture's
 * Fill_Amount.
 */
#include "items/Item_Progress_Element.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text_Label.h"

namespace neon {

void Item_Progress_Element::Describe(eng::Field_List<Item_Progress_Element>& f) {
    f("Item_Title", &Item_Progress_Element::Item_Title)("Item_Icon", &Item_Progress_Element::Item_Icon)(
        "Item_Icon_Back", &Item_Progress_Element::Item_Icon_Back)(
        "Unlock_Level", &Item_Progress_Element::Unlock_Level)("Org_Ratio", &Item_Progress_Element::Org_Ratio);
}
ENG_REGISTER_COMPONENT(Item_Progress_Element);

void Item_Progress_Element::Set_Ratio(float ratio) {
    Org_Ratio = ratio;
    if (eng::Picture* icon = Item_Icon.Get())
        icon->Set_Fill_Amount(0.0f);
}

void Item_Progress_Element::Update() {
    eng::Picture* icon = Item_Icon.Get();
    if (!icon || icon->Fill_Amount >= Org_Ratio)
        return;
    // Scaled by frame time, so a target of 0.3 takes about half a second at any frame rate.
    icon->Set_Fill_Amount(icon->Fill_Amount + kFill_Speed * Get_Engine().Get_Time().Delta);
}

}  // namespace neon
