// Store_Item_Group: one kind of tool or decoration — its store menu, its new-item badge and its in-use state.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "items/Unlockabe_Item.h"

namespace neon {

class Store_Item;

// A group is in use once any of its items has been unlocked; the crafting stage of a tool kind
// exists only while its group is in use. The group's object is not shown or hidden by its state.
class Store_Item_Group : public Unlockabe_Item {
    ENG_COMPONENT(Store_Item_Group)
public:
    std::string Group_Title;                        // store menu title and unlock-screen text
    eng::Ref<eng::Scene_Object> Item_Camera;        // camera placement while the store menu is open
    eng::Ref<eng::Scene_Object> Notification_Icon;  // optional new-item badge

    // Lights the badge if the group is newly unlocked; nothing else.
    void Activate_Item() override;
    void Deactivate_Item() override {}
    bool Buy_Item() override { return true; }
    std::string Get_Item_Title() const override { return Group_Title; }
    // Clears the badge, opens the upgrade screen's store menu for this group, hides the customers.
    bool Show_Store_Menu() override;

    // Every Store_Item below the group's object, inactive ones included, in hierarchy order;
    // gathered on first use and kept (items destroyed since are left out).
    std::vector<Store_Item*> Get_Store_Items();
    // Lights the badge if it is dark and counts it on the home and upgrade screens.
    void Show_Notification_Icon();
    // Darkens the badge if it is lit and uncounts it.
    void Hide_Notification_Icon();

private:
    // Counts a badge on the upgrade screen's workbench or showroom side, by where the group sits.
    void Count_Badge(int delta);

    std::vector<eng::Ref<Store_Item>> Store_Items;
    bool Store_Items_Gathered = false;
};

}  // namespace neon
