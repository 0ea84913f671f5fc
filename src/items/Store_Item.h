// Store_Item: an item sold in a group's store menu — a tool on the workbench or a showroom decoration.
#pragma once

#include "engine/scene/Ref.h"
#include "items/Unlockabe_Item.h"

namespace neon {

class Store_Item_Group;

// The tools (heaters, painters, plugs, frames) derive from this class. They react to state
// changes through the two hooks Item_Unlocked and Store_State_Updated; they should not
// override Set_State, Activate_Item or Deactivate_Item without calling the base, which carry the
// show/hide and toggle rules.
class Store_Item : public Unlockabe_Item {
    ENG_COMPONENT(Store_Item)
public:
    bool Watch_Ads = true;    // an unlock makes the item video-locked
    bool Toggle_Item = true;  // putting it in use takes the group's other in-use items out of use
    eng::Ref<eng::Scene_Object> Dummy_Object;  // optional companion shown and hidden with the item
    bool Show_Store_On_Unlock = true;          // after its unlock screen the group's store menu opens
    bool RV_Watched_New_Unlock = false;        // a video during play unlocked it; the tool consumes it

    // Unlocks into Watch_Ads_Locked, In_Use (free) or Buyable, then runs both hooks and
    // unlocks the group as well.
    void Unlock_Item() override;
    // The base rule, then Store_State_Updated (after the new state is stored).
    void Set_State(e_Item_State new_state) override;
    // Shows the item and its companion, then applies the toggle rule.
    void Activate_Item() override;
    void Deactivate_Item() override;
    void Ads_Watched_For_Item_On_Level_Unlock() override;
    void Ads_Watched_For_Item_In_Store() override;
    void Ads_Watched_For_Item_In_Gameplay() override;
    // Charges Price and puts the item in use. Not enough coins: the coins popup offers them for
    // a video (its payout retries through Buy_After_Ad_Watch) and this returns false. An item
    // already owned or in use is put in use for free.
    bool Buy_Item() override;
    Unlockabe_Item* Get_Group() const override;
    // Opens the group's store menu if the item asks for it and has a group.
    bool Show_Store_Menu() override;

    // Hook: the item has just been unlocked (after its new state is set).
    virtual void Item_Unlocked() {}
    // Hook: the state has changed (or an unlock or a video during play asks to show it again).
    // Runs after State holds the new value.
    virtual void Store_State_Updated() {}

    // The Store_Item_Group on the parent object, or null.
    Store_Item_Group* Group() const;
    // The store button's action, by state: message, video, buy, use, or nothing.
    void Click_Item();
    // Rewarded-video requests for this item, from the store and during play.
    void Watch_Ads_For_Item_In_Store();
    void Watch_Ads_For_Item_In_Gameplay();
    // Puts the item in use and plays the menu click.
    void Use_Item();
    // Takes an in-use item out of use.
    void Remove_From_Use();
    // After a coins video: clicks the item again and refreshes the store buttons.
    void Buy_After_Ad_Watch();
};

}  // namespace neon
