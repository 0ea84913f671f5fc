/*
 * Runs a group's badge and store menu and supplies the item list for the toggle rule. The badge
 * object's active flag is the only record of whether the badge is lit, and changes made here go
 * through Show_Notification_Icon or Hide_Notification_Icon so that the home screen count and the
 * upgrade screen's side count move with it. Code that flips the object directly would leave both
 * counts off.
 */
#include "items/Store_Item_Group.h"

#include "auction/Customer_Control.h"
#include "core/Orv.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "items/Game_Elements_Control.h"
#include "items/Store_Item.h"
#include "items/Upgrade_Screen_Control.h"
#include "ui/Home_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon {

void Store_Item_Group::Describe(eng::Field_List<Store_Item_Group>& f) {
    f.Include_Base<Unlockabe_Item>();
    f("Group_Title", &Store_Item_Group::Group_Title)("Item_Camera", &Store_Item_Group::Item_Camera)(
        "Notification_Icon", &Store_Item_Group::Notification_Icon);
}
ENG_REGISTER_COMPONENT(Store_Item_Group);

namespace {
bool Is_Below(const eng::Scene_Object& object, const eng::Scene_Object* branch) {
    if (!branch)
        return false;
    for (const eng::Scene_Object* o = object.Parent(); o; o = o->Parent())
        if (o == branch)
            return true;
    return false;
}
}  // namespace

// The base version is not called, so entering use leaves the group's object as it is.
void Store_Item_Group::Activate_Item() {
    if (Newly_Unlocked)
        Show_Notification_Icon();
}

bool Store_Item_Group::Show_Store_Menu() {
    Hide_Notification_Icon();
    if (Upgrade_Screen_Control* screen = Orv::UI_Control->Upgrade_Screen_Control.Get())
        screen->Show_Store_Menu(*this);
    else
        Get_Engine().Log().Warning(Object().Name() + ": Show_Store_Menu(): there is no upgrade screen");
    if (Customer_Control* customers = Orv::Game_Elements_Control->Customer_Control.Get())
        customers->Hide_Customers();
    return true;
}

std::vector<Store_Item*> Store_Item_Group::Get_Store_Items() {
    if (!Store_Items_Gathered) {
        // Marked before the search, so a group with no items is not searched again; items added
        // later are not picked up.
        Store_Items_Gathered = true;
        for (Store_Item* item : Object().Get_Components_In_Children<Store_Item>(true))
            Store_Items.push_back(item);
    }
    // Each call builds a fresh list, so callers can change item states while looping over it.
    std::vector<Store_Item*> live;
    live.reserve(Store_Items.size());
    for (const eng::Ref<Store_Item>& item : Store_Items)
        if (Store_Item* i = item.Get())
            live.push_back(i);
    return live;
}

void Store_Item_Group::Show_Notification_Icon() {
    eng::Scene_Object* icon = Notification_Icon.Get();
    // Two calls in a row count once: the second finds the badge lit and returns before either
    // counter moves.
    if (!icon || icon->Active_Self())
        return;
    icon->Set_Active(true);
    Orv::UI_Control->Home_Screen_Control->Show_Notification_Icon();
    Count_Badge(+1);
}

void Store_Item_Group::Hide_Notification_Icon() {
    eng::Scene_Object* icon = Notification_Icon.Get();
    if (!icon || !icon->Active_Self())
        return;
    icon->Set_Active(false);
    Orv::UI_Control->Home_Screen_Control->Hide_Notification_Icon();
    Count_Badge(-1);
}

void Store_Item_Group::Count_Badge(int delta) {
    Upgrade_Screen_Control* screen = Orv::UI_Control->Upgrade_Screen_Control.Get();
    const Game_Elements_Control* elements = Orv::Game_Elements_Control;
    if (!screen || !elements)
        return;
    // The branch holding the group picks the side. A group under neither is counted on the home
    // screen alone.
    if (Is_Below(Object(), elements->Workbench_Elements.Get())) {
        if (delta > 0)
            screen->Show_Tools_Notification_Icon();
        else
            screen->Hide_Tools_Notification_Icon();
    } else if (Is_Below(Object(), elements->Showroom_Elements.Get())) {
        if (delta > 0)
            screen->Show_Showroom_Notification_Icon();
        else
            screen->Hide_Showroom_Notification_Icon();
    }
}

}  // namespace neon
