// Unlockabe_Item: the base of everything the player can unlock, buy, use or be lent — its state machine and
// name.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class Picture;
}

namespace neon {

// An item's state decides whether its object is shown and what its store button offers. Moving
// into In_Use activates the item (also when it already was in use); moving out of In_Use
// deactivates it; moves between the other states touch nothing in the scene.
class Unlockabe_Item : public eng::Component {
    ENG_COMPONENT(Unlockabe_Item)
public:
    enum class e_Item_State : int32_t {
        Locked = 0,            // not yet reached by the player's progress
        Watch_Ads_Locked = 1,  // unlocked; a rewarded video is its price
        Buyable = 2,           // unlocked and for sale at Price coins
        Owned = 3,             // owned, not in use
        In_Use = 4,            // owned and shown in the scene
    };

    bool Use_Model_Name = true;  // the name comes from the scene object's name
    std::string Item_Name;       // the name when Use_Model_Name is off
    e_Item_State State = e_Item_State::Locked;
    int Unlock_Level = 0;         // level index at whose completion the item unlocks
    int Price = 0;                // coins
    bool Newly_Unlocked = false;  // set by an unlock while Show_Notification is on; not saved
    bool Show_Notification = true;

    // Unlocks the item (marks it newly unlocked if it shows notifications) and puts it in use.
    virtual void Unlock_Item();
    virtual void Lock_Item();
    // Activates on entering In_Use, deactivates on leaving it, then stores the state.
    virtual void Set_State(e_Item_State new_state);
    // Shows the item's own object.
    virtual void Activate_Item();
    // Hides the item's own object.
    virtual void Deactivate_Item();
    // A rewarded video for this item has paid out: on the unlock screen, in the store, during play.
    virtual void Ads_Watched_For_Item_On_Level_Unlock() {}
    virtual void Ads_Watched_For_Item_In_Store() {}
    virtual void Ads_Watched_For_Item_In_Gameplay() {}
    // Buys the item with coins; false when the player could not pay.
    virtual bool Buy_Item() = 0;
    // The group the item belongs to, or null.
    virtual Unlockabe_Item* Get_Group() const { return nullptr; }
    // The title shown for the item on screens.
    virtual std::string Get_Item_Title() const { return Get_Item_Name(); }
    // Opens the store menu that shows this item; true if one opened.
    virtual bool Show_Store_Menu() = 0;
    // The saved form of the item: its state as a decimal number.
    virtual std::string Get_Data_String() const;
    // Applies a saved form through Set_State (with all its effects). Text that is not a state
    // number leaves the item as it is.
    virtual void Set_Data_String(const std::string& data);

    // The item's identity in the saved items, analytics and icon look-ups.
    std::string Get_Item_Name() const;
    // The item's icon on the upgrade screen, or null.
    eng::Picture* Get_Item_Icon() const;
    // `str` without one trailing "_Geo", "_Prefab" or "_Grp" (the first of them it ends with).
    static std::string Remove_Extensions(const std::string& str);
    // The state number of `text` (surrounding spaces and a sign allowed), if it is one of the five.
    static bool Parse_State(const std::string& text, e_Item_State& out);
};

}  // namespace neon
