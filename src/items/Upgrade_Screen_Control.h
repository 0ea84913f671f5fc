// Upgrade_Screen_Control: the shop — showroom and workbench sides, a group's store menu of item buttons, and
// the two side badge counters.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Picture;
class Scroll_View;
class Text_Label;
}  // namespace eng

namespace neon {

class Store_Item;
class Store_Item_Group;
class Unlockabe_Item;

class Upgrade_Screen_Control : public eng::Component {
    ENG_COMPONENT(Upgrade_Screen_Control)
public:
    eng::Ref<Store_Item_Group> Active_Item_Group;    // the group whose store menu is open
    eng::Ref<eng::Scene_Object> Screen_Buttons;      // hidden while a store menu is open
    eng::Ref<eng::Scene_Object> Item_Button_Prefab;  // holds a Store_Item_Button; copied per item
    eng::Ref<eng::Scene_Object> Store_Menu;
    eng::Ref<eng::Text_Label> Group_Title;
    eng::Ref<eng::Scroll_View> Scroll_Rect;
    eng::Ref<eng::Scene_Object> Store_Menu_Content;  // parent of the item buttons
    bool View_Mode = true;                           // true: showroom side; false: workbench side
    eng::Ref<eng::Scene_Object> Tools_Notification_Icon, Showroom_Notification_Icon;
    int Tools_Notification_Count = 0;
    int Showroom_Notification_Count = 0;
    std::vector<eng::Ref<eng::Picture>> Item_Icons;  // each named exactly like the item it shows

    // Opens the screen on the showroom side with the plus buttons of the groups in use.
    void Show_Upgrade_Screen();
    void Hide_Upgrade_Screen();
    // Shows the plus button of every group in use (others are left as they are).
    void Show_Plus_Buttons();
    void Hide_Plus_Buttons();
    // Opens `group`'s store menu: one item button per store item of the group, in order.
    void Show_Store_Menu(Store_Item_Group& group);
    // Closes the store menu, removes its buttons and saves the game.
    void Hide_Store_Menu();
    void Turn_To_Workbench_Button_Clicked();
    void Turn_To_Showroom_Button_Clicked();
    // The item's store action, then every button shows its item's new state.
    void Click_Item(Store_Item& item);
    // Refreshes every active item button of the open store menu.
    void Update_Buttons();
    // Leaves the shop; the next level starts.
    void Done_Button_Clicked();
    // Side badge counters, one count per lit group badge; a count never goes below 0.
    void Show_Tools_Notification_Icon();
    void Hide_Tools_Notification_Icon();
    void Show_Showroom_Notification_Icon();
    void Hide_Showroom_Notification_Icon();
    // The first icon named like the item, or null.
    eng::Picture* Find_Item_Icon(const Unlockabe_Item& item) const;
};

}  // namespace neon
