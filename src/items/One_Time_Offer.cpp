/*
 * Ties a lent item's state to the offer's own: unlocking the offer unlocks both, and the callback
 * registered in Activate_Item locks both when painting ends.
 */
#include "items/One_Time_Offer.h"

#include "core/Game_Callback.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Field_Traits.h"

namespace neon {

void One_Time_Offer::Describe(eng::Field_List<One_Time_Offer>& f) {
    f.Include_Base<Unlockabe_Item>();
    f("One_Time_Item", &One_Time_Offer::One_Time_Item);
    f.Operation("Paint_Completed", &One_Time_Offer::Paint_Completed);
}
ENG_REGISTER_COMPONENT(One_Time_Offer);

void One_Time_Offer::Unlock_Item() {
    // The offer goes first, so it is in use and listening before the lent item becomes available.
    Unlockabe_Item::Unlock_Item();
    if (Unlockabe_Item* item = One_Time_Item.Get())
        item->Unlock_Item();
}

void One_Time_Offer::Activate_Item() {
    Unlockabe_Item::Activate_Item();
    Orv::Game_Control->Listen_On_Paint_Mode_Completed(
        Game_Callback::Make(*this, &One_Time_Offer::Paint_Completed));
}

void One_Time_Offer::Paint_Completed() {
    if (Unlockabe_Item* item = One_Time_Item.Get())
        item->Lock_Item();
    Lock_Item();
}

}  // namespace neon
