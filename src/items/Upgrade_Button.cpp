/*
 * Turns a press on a plus spot into a call to the store menu of the parent's item group; without a
 * parent or such a group the press does nothing.
 */
#include "items/Upgrade_Button.h"

#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "items/Store_Item_Group.h"

namespace neon {

void Upgrade_Button::Describe(eng::Field_List<Upgrade_Button>& f) {
    f.Operation("Click_Button", &Upgrade_Button::Click_Button);
}
ENG_REGISTER_COMPONENT(Upgrade_Button);

void Upgrade_Button::Click_Button() {
    eng::Scene_Object* parent = Object().Parent();
    if (Store_Item_Group* group = parent ? parent->Get_Component<Store_Item_Group>() : nullptr)
        group->Show_Store_Menu();
}

}  // namespace neon
