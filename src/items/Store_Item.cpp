/*
 * Moves a store item between locked, video-locked, buyable, owned and in use, and runs the side
 * effects of each move. Purchases, video payouts and unlocks change the state through Set_State,
 * whose base part stores it and activates or deactivates the item, after which Store_State_Updated
 * lets a derived tool refresh. Entering use can also push the item's siblings back to owned
 * through the group. A video request changes no state itself; the matching Ads_Watched method does
 * so at payout, and only for an item still video-locked.
 */
#include "items/Store_Item.h"

#include "core/Game_Control.h"
#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "items/Game_Elements_Control.h"
#include "items/Store_Item_Group.h"
#include "items/Upgrade_Screen_Control.h"
#include "monetization/Analytics_Control.h"
#include "ui/Audio_Control.h"
#include "ui/Message_Popup_Control.h"
#include "ui/UI_Control.h"

namespace neon {

void Store_Item::Describe(eng::Field_List<Store_Item>& f) {
    f.Include_Base<Unlockabe_Item>();
    f("Watch_Ads", &Store_Item::Watch_Ads)("Toggle_Item", &Store_Item::Toggle_Item)(
        "Dummy_Object", &Store_Item::Dummy_Object)("Show_Store_On_Unlock", &Store_Item::Show_Store_On_Unlock)(
        "RV_Watched_New_Unlock", &Store_Item::RV_Watched_New_Unlock);
    f.Operation("Click_Item", &Store_Item::Click_Item);
    f.Operation("Watch_Ads_For_Item_In_Store", &Store_Item::Watch_Ads_For_Item_In_Store);
    f.Operation("Watch_Ads_For_Item_In_Gameplay", &Store_Item::Watch_Ads_For_Item_In_Gameplay);
    f.Operation("Use_Item", &Store_Item::Use_Item);
    f.Operation("Remove_From_Use", &Store_Item::Remove_From_Use);
}
ENG_REGISTER_COMPONENT(Store_Item);

namespace {
void Refresh_Store_Buttons() {
    if (Orv::UI_Control)
        if (Upgrade_Screen_Control* screen = Orv::UI_Control->Upgrade_Screen_Control.Get())
            screen->Update_Buttons();
}
}  // namespace

// Asks only the direct parent, so an item nested deeper has no group here: it skips the toggle
// rule, and unlocking it leaves the group as it was.
Store_Item_Group* Store_Item::Group() const {
    eng::Scene_Object* parent = Object().Parent();
    return parent ? parent->Get_Component<Store_Item_Group>() : nullptr;
}

Unlockabe_Item* Store_Item::Get_Group() const { return Group(); }

void Store_Item::Unlock_Item() {
    // The video lock takes precedence over the price: Watch_Ads with a price of 50 gives
    // Watch_Ads_Locked. Without Watch_Ads, 50 gives Buyable, while 0 or -5 gives In_Use at once.
    e_Item_State next = e_Item_State::Buyable;
    if (Watch_Ads)
        next = e_Item_State::Watch_Ads_Locked;
    else if (Price <= 0)
        next = e_Item_State::In_Use;
    Set_State(next);
    Item_Unlocked();
    // Set_State has already run this hook once; the second run lets it see whatever Item_Unlocked
    // changed.
    Store_State_Updated();
    if (Store_Item_Group* group = Group())
        group->Unlock_Item();
}

void Store_Item::Set_State(e_Item_State new_state) {
    Unlockabe_Item::Set_State(new_state);
    Store_State_Updated();
}

void Store_Item::Activate_Item() {
    Unlockabe_Item::Activate_Item();
    if (eng::Scene_Object* dummy = Dummy_Object.Get())
        dummy->Set_Active(true);
    if (!Toggle_Item)
        return;
    Store_Item_Group* group = Group();
    if (!group)
        return;
    // Non-toggle siblings are taken out of use too. Setting them to Owned deactivates them and
    // does not come back through Activate_Item, so the loop cannot recurse.
    for (Store_Item* other : group->Get_Store_Items())
        if (other != this && other->State == e_Item_State::In_Use)
            other->Set_State(e_Item_State::Owned);
}

void Store_Item::Deactivate_Item() {
    Unlockabe_Item::Deactivate_Item();
    if (eng::Scene_Object* dummy = Dummy_Object.Get())
        dummy->Set_Active(false);
}

void Store_Item::Ads_Watched_For_Item_On_Level_Unlock() {
    if (State == e_Item_State::Watch_Ads_Locked)
        Set_State(e_Item_State::In_Use);
}

void Store_Item::Ads_Watched_For_Item_In_Store() {
    if (State != e_Item_State::Watch_Ads_Locked)
        return;
    Set_State(e_Item_State::In_Use);
    Refresh_Store_Buttons();
}

void Store_Item::Ads_Watched_For_Item_In_Gameplay() {
    if (State != e_Item_State::Watch_Ads_Locked)
        return;
    // Set before the state change, because Set_State runs Store_State_Updated and that hook may
    // read the flag.
    RV_Watched_New_Unlock = true;
    Set_State(e_Item_State::In_Use);
    Orv::Game_Elements_Control->Update_In_Game_Items_After_Unlock();
}

bool Store_Item::Buy_Item() {
    // Already bought (a coins video's retry can buy the item while the unlock screen still offers
    // it): taking it again costs nothing, rather than charging the price a second time.
    if (State == e_Item_State::Owned || State == e_Item_State::In_Use) {
        // Runs even when the item is already in use, which activates it again and reapplies the
        // toggle rule.
        Set_State(e_Item_State::In_Use);
        return true;
    }
    // By weak handle: the popup may keep the retry long after this item is gone.
    eng::Ref<Store_Item> self = this;
    auto retry = [self] {
        if (Store_Item* item = self.Get())
            item->Buy_After_Ad_Watch();
    };
    // A refusal leaves the state, sound and analytics untouched: with 60 coins and a price of 100
    // the item stays Buyable until the retry.
    if (!Orv::Game_Control->Spend_Coins(Price, retry))
        return false;
    Set_State(e_Item_State::In_Use);
    Orv::Audio_Control->Play_Buy_Item();
    Orv::Analytics_Control->Send_Buy_Now_Clicked_On_Store(Get_Item_Name());
    return true;
}

bool Store_Item::Show_Store_Menu() {
    Store_Item_Group* group = Group();
    if (!Show_Store_On_Unlock || !group)
        return false;
    group->Show_Store_Menu();
    return true;
}

void Store_Item::Click_Item() {
    switch (State) {
        case e_Item_State::Locked:
            Orv::UI_Control->Message_Popup_Control->Show_Mesage("Reach Level " +
                                                                std::to_string(Unlock_Level) + " to unlock!");
            break;
        case e_Item_State::Watch_Ads_Locked: Watch_Ads_For_Item_In_Store(); break;
        case e_Item_State::Buyable: Buy_Item(); break;
        case e_Item_State::Owned: Use_Item(); break;
        case e_Item_State::In_Use: break;
    }
}

void Store_Item::Watch_Ads_For_Item_In_Store() {
    Orv::Main_Game_Control->Watch_Ads_Clicked_For_Item_In_Store(*this);
    Orv::Audio_Control->Play_Menu_Click();
    Orv::Analytics_Control->Send_Watch_Ads_Clicked_On_Store(Get_Item_Name());
}

void Store_Item::Watch_Ads_For_Item_In_Gameplay() {
    Orv::Main_Game_Control->Watch_Ads_Clicked_For_Item_In_Gameplay(*this);
    Orv::Audio_Control->Play_Menu_Click();
    Orv::Analytics_Control->Send_Watch_Ads_Clicked_On_Gameplay(Get_Item_Name());
}

void Store_Item::Use_Item() {
    Set_State(e_Item_State::In_Use);
    Orv::Audio_Control->Play_Menu_Click();
}

void Store_Item::Remove_From_Use() {
    if (State == e_Item_State::In_Use)
        Set_State(e_Item_State::Owned);
}

void Store_Item::Buy_After_Ad_Watch() {
    // Goes through the click so that the state at payout time decides: a Buyable item is bought,
    // while one that came into use in the meantime is left alone and not charged.
    Click_Item();
    Refresh_Store_Buttons();
}

}  // namespace neon
