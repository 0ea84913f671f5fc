// One_Time_Offer: lends the player a tool for the painting stage of one level, then takes it back.
#pragma once

#include "engine/scene/Ref.h"
#include "items/Unlockabe_Item.h"

namespace neon {

// Unlocked by the unlock lists like any item (never shown on the unlock screen). Once in use it
// waits for the end of the next painting stage, then locks the lent item and itself.
class One_Time_Offer : public Unlockabe_Item {
    ENG_COMPONENT(One_Time_Offer)
public:
    eng::Ref<Unlockabe_Item> One_Time_Item;  // the item it lends

    // Puts the offer in use, then unlocks the lent item.
    void Unlock_Item() override;
    // Shows the offer and listens for the end of the painting stage (once, however often).
    void Activate_Item() override;
    bool Buy_Item() override { return true; }
    bool Show_Store_Menu() override { return false; }

    // The painting stage is over: the lent item and then the offer go back to Locked.
    void Paint_Completed();
};

}  // namespace neon
