// Store_Item_Button: one item's button in an open store menu — a face per state, icon, price and unlock
// level.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Picture;
class Text_Label;
}  // namespace eng

namespace neon {

class Store_Item;

class Store_Item_Button : public eng::Component {
    ENG_COMPONENT(Store_Item_Button)
public:
    static inline float Click_Interval = 5.0f;  // seconds between video requests of one button

    eng::Ref<::neon::Store_Item> Store_Item;
    eng::Ref<eng::Scene_Object> In_Use_View, Owned_View, Buyable_View, Buy_Confirm_Bg, Watch_Ads_View,
        Locked_View;
    eng::Ref<eng::Picture> Item_Icon;
    eng::Ref<eng::Text_Label> Item_Price;
    eng::Ref<eng::Text_Label> Unlock_Level;
    float Click_Countdown = 0.0f;  // time left before a video-locked item takes another press

    void Update() override;
    // Links the item and shows it.
    void Set_Linked_Store_Item(::neon::Store_Item& item);
    // Shows the face of the item's state, its icon, price and unlock level.
    void Update_Button();
    // The button's press: clicks the item, at most once per Click_Interval while it is video-locked.
    void Click_Button();
};

}  // namespace neon
