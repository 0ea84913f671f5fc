// The item state machine, the toggle rule, unlocking, buying, clicks, videos, badges, names and one-time
// offers.
#include "items/Store_Item.h"

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Field_Traits.h"
#include "engine/ui/Text_Label.h"
#include "items/Items_Test_Fixture.h"
#include "items/One_Time_Offer.h"
#include "items/Store_Item_Group.h"
#include "items/Upgrade_Screen_Control.h"
#include "monetization/Analytics_Control.h"
#include "monetization/Monetization_Control.h"
#include "monetization/Monetization_Test_Support.h"
#include "ui/Audio_Control.h"
#include "ui/Home_Screen_Control.h"
#include "ui/Message_Popup_Control.h"
#include "ui/Not_Enough_Coins_Popup_Control.h"
#include "ui/UI_Control.h"

namespace neon::test {
ENG_REGISTER_COMPONENT(Hook_Counting_Item);

namespace {

using Items = Items_Fixture;
using S = Unlockabe_Item::e_Item_State;

TEST_F(Items, SetStateActivatesOnEnteringInUseAndDeactivatesOnlyOnLeavingIt) {
    struct Case {
        S from, to;
        bool shown_before, shown_after;
    };
    // A hidden item that is not in use stays hidden; only moves into or out of In_Use show or hide.
    const Case cases[] = {
        {S::Locked, S::In_Use, false, true},          {S::Watch_Ads_Locked, S::In_Use, false, true},
        {S::Buyable, S::In_Use, false, true},         {S::Owned, S::In_Use, false, true},
        {S::In_Use, S::In_Use, false, true},  // re-entering In_Use activates again
        {S::In_Use, S::Owned, true, false},           {S::In_Use, S::Locked, true, false},
        {S::Locked, S::Buyable, true, true},          {S::Buyable, S::Owned, false, false},
        {S::Watch_Ads_Locked, S::Locked, true, true},
    };
    Store_Item_Group& group = Make_Group(Workbench(), "Table_Grp", S::In_Use);
    for (const Case& c : cases) {
        Hook_Counting_Item& item = Make_Item(group, "Item", c.from);
        item.Object().Set_Active(c.shown_before);
        item.Set_State(c.to);
        SCOPED_TRACE(std::to_string(int(c.from)) + " -> " + std::to_string(int(c.to)));
        EXPECT_EQ(item.State, c.to);
        EXPECT_EQ(item.Object().Active_Self(), c.shown_after);
        EXPECT_EQ(item.State_Updated_Calls, 1);  // after the new state is stored
        Engine().Destroy_Now(item.Object());
    }
}

TEST_F(Items, ATogglePutInUseLeavesItTheOnlyItemOfItsGroupInUse) {
    Store_Item_Group& group = Make_Group(Workbench(), "Heat_Grp", S::In_Use);
    Hook_Counting_Item& a = Make_Item(group, "A", S::In_Use);
    Hook_Counting_Item& b = Make_Item(group, "B", S::Owned);
    Hook_Counting_Item& plain = Make_Item(group, "Plain", S::In_Use, /*toggle=*/false);
    eng::Scene_Object& dummy = Engine().Create_Object("B_Dummy", &Workbench());
    dummy.Set_Active(false);
    b.Dummy_Object = &dummy;

    b.Set_State(S::In_Use);
    EXPECT_EQ(a.State, S::Owned);
    EXPECT_FALSE(a.Object().Active_Self());
    EXPECT_EQ(plain.State, S::Owned);  // toggle item or not
    EXPECT_EQ(b.State, S::In_Use);
    EXPECT_TRUE(b.Object().Active_Self());
    EXPECT_TRUE(dummy.Active_Self());

    plain.Set_State(S::In_Use);  // not a toggle: the others stay as they are
    EXPECT_EQ(b.State, S::In_Use);
    EXPECT_EQ(plain.State, S::In_Use);

    b.Remove_From_Use();
    EXPECT_EQ(b.State, S::Owned);
    EXPECT_FALSE(dummy.Active_Self());
}

TEST_F(Items, UnlockPicksTheStateFromTheFlagsAndUnlocksTheGroupWithItsBadge) {
    struct Case {
        bool watch_ads;
        int price;
        S expected;
    };
    const Case cases[] = {{true, 0, S::Watch_Ads_Locked},
                          {true, 50, S::Watch_Ads_Locked},
                          {false, 0, S::In_Use},
                          {false, -5, S::In_Use},
                          {false, 50, S::Buyable}};
    for (const Case& c : cases) {
        Store_Item_Group& group = Make_Group(Showroom(), "Unlock_Grp");
        Hook_Counting_Item& item = Make_Item(group, "Thing", S::Locked);
        item.Watch_Ads = c.watch_ads;
        item.Price = c.price;
        const int home_badges = Orv::UI_Control->Home_Screen_Control->Notifications_Count;
        item.Unlock_Item();
        EXPECT_EQ(item.State, c.expected);
        EXPECT_EQ(item.Object().Active_Self(), c.expected == S::In_Use);
        EXPECT_FALSE(item.Newly_Unlocked);  // only the group is marked
        EXPECT_EQ(item.Unlocked_Calls, 1);
        EXPECT_EQ(item.State_Updated_Calls, 2);  // inside Set_State and once more after the unlock
        EXPECT_EQ(group.State, S::In_Use);
        EXPECT_TRUE(group.Newly_Unlocked);
        EXPECT_TRUE(group.Notification_Icon->Active_Self());
        EXPECT_EQ(Orv::UI_Control->Home_Screen_Control->Notifications_Count, home_badges + 1);
        Engine().Destroy_Now(group.Object());
    }
}

TEST_F(Items, AFreeToggleUnlockTakesTheGroupsCurrentToolOutOfUse) {
    Store_Item_Group& group = Make_Group(Workbench(), "Tool_Grp", S::In_Use);
    Hook_Counting_Item& current = Make_Item(group, "Current", S::In_Use);
    Hook_Counting_Item& fresh = Make_Item(group, "Fresh", S::Locked);
    fresh.Watch_Ads = false;
    fresh.Unlock_Item();
    EXPECT_EQ(fresh.State, S::In_Use);
    EXPECT_EQ(current.State, S::Owned);
    EXPECT_FALSE(current.Object().Active_Self());
}

TEST_F(Items, BuyingSpendsThePriceOrOffersTheMissingCoinsForAVideo) {
    Store_Item_Group& group = Make_Group(Showroom(), "Shop_Grp", S::In_Use);
    Hook_Counting_Item& item = Make_Item(group, "Rug", S::Buyable);
    item.Price = 100;
    Game_Control& game = *Orv::Game_Control;
    auto& popup = *Orv::UI_Control->Not_Enough_Coins_Popup_Control;

    // Not enough: nothing changes but the popup, which offers exactly the price.
    game.Coins = 60;
    EXPECT_FALSE(item.Buy_Item());
    EXPECT_EQ(item.State, S::Buyable);
    EXPECT_EQ(game.Coins, 60);
    EXPECT_TRUE(popup.Object().Active_Self());
    EXPECT_EQ(popup.Offer_Amount, 100);

    // The popup's video pays the price and retries: the item is bought with the granted coins.
    popup.Give_Coins();
    EXPECT_EQ(item.State, S::In_Use);
    EXPECT_EQ(game.Coins, 60);
    EXPECT_FALSE(popup.Object().Active_Self());

    // Already bought: another buy (the unlock screen's button after that video) is free.
    game.Coins = 250;
    EXPECT_TRUE(item.Buy_Item());
    EXPECT_EQ(game.Coins, 250);
    EXPECT_EQ(item.State, S::In_Use);

    // Enough: charged, put in use, sound and analytics.
    Hook_Counting_Item& lamp = Make_Item(group, "Lamp", S::Buyable);
    lamp.Price = 100;
    EXPECT_TRUE(lamp.Buy_Item());
    EXPECT_EQ(game.Coins, 150);
    EXPECT_EQ(lamp.State, S::In_Use);
    EXPECT_EQ(item.State, S::Owned);
    EXPECT_EQ(Orv::Audio_Control->Played().back(), "Buy_Item");
    EXPECT_EQ(Last_Event(Engine(), "design"), "Buy_Now_On_Store:Lamp");
}

TEST_F(Items, AClickActsByState) {
    Store_Item_Group& group = Make_Group(Showroom(), "Click_Grp", S::In_Use);
    Orv::Game_Control->Coins = 500;

    Hook_Counting_Item& locked = Make_Item(group, "Locked_One", S::Locked);
    locked.Unlock_Level = 7;
    locked.Click_Item();
    EXPECT_EQ(Orv::UI_Control->Message_Popup_Control->Message_Text->Text, "Reach Level 7 to unlock!");
    EXPECT_EQ(locked.State, S::Locked);

    Hook_Counting_Item& video = Make_Item(group, "Video_One", S::Watch_Ads_Locked);
    const long before = Rewarded_Requests(Engine(), "Store");
    video.Click_Item();
    ASSERT_EQ(Rewarded_Requests(Engine(), "Store"), before + 1);
    EXPECT_EQ(*Local_Ads(Engine()).History().back().Parameter("Item"), "Video_One");
    EXPECT_EQ(Last_Event(Engine(), "design"), "Watch_Ads_On_Store:Video_One");
    EXPECT_EQ(video.State, S::Watch_Ads_Locked);  // only the video's payout changes it

    Hook_Counting_Item& buyable = Make_Item(group, "Buyable_One", S::Buyable);
    buyable.Price = 120;
    buyable.Click_Item();
    EXPECT_EQ(buyable.State, S::In_Use);
    EXPECT_EQ(Orv::Game_Control->Coins, 380);

    Hook_Counting_Item& owned = Make_Item(group, "Owned_One", S::Owned);
    owned.Click_Item();
    EXPECT_EQ(owned.State, S::In_Use);
    EXPECT_EQ(buyable.State, S::Owned);  // toggled out by the item put in use
    EXPECT_EQ(Orv::Audio_Control->Played().back(), "Menu_Click");

    const int updates = owned.State_Updated_Calls;
    owned.Click_Item();  // in use: nothing
    EXPECT_EQ(owned.State_Updated_Calls, updates);
    EXPECT_EQ(Orv::Game_Control->Coins, 380);
}

TEST_F(Items, AVideoPayoutUnlocksOnlyAVideoLockedItem) {
    Store_Item_Group& group = Make_Group(Workbench(), "Paint_Grp", S::In_Use);
    Hook_Counting_Item& shown = Make_Item(group, "Shown", S::In_Use, /*toggle=*/false);
    Hook_Counting_Item& hidden = Make_Item(group, "Hidden", S::Owned, /*toggle=*/false);
    Hook_Counting_Item& item = Make_Item(group, "Won", S::Watch_Ads_Locked, /*toggle=*/false);

    item.Watch_Ads_For_Item_In_Gameplay();
    EXPECT_EQ(Rewarded_Requests(Engine(), "Gameplay"), 1);
    EXPECT_EQ(Last_Event(Engine(), "design"), "Watch_Ads_On_Gameplay:Won");

    const int shown_updates = shown.State_Updated_Calls;
    const int hidden_updates = hidden.State_Updated_Calls;
    item.Ads_Watched_For_Item_In_Gameplay();
    EXPECT_EQ(item.State, S::In_Use);
    EXPECT_TRUE(item.RV_Watched_New_Unlock);
    // The tools in the scene refresh; hidden ones are skipped.
    EXPECT_EQ(shown.State_Updated_Calls, shown_updates + 1);
    EXPECT_EQ(hidden.State_Updated_Calls, hidden_updates);

    // Not video-locked any more: every payout does nothing.
    const int updates = item.State_Updated_Calls;
    item.Ads_Watched_For_Item_In_Store();
    item.Ads_Watched_For_Item_In_Gameplay();
    item.Ads_Watched_For_Item_On_Level_Unlock();
    EXPECT_EQ(item.State_Updated_Calls, updates);

    Hook_Counting_Item& store_won = Make_Item(group, "Store_Won", S::Watch_Ads_Locked);
    store_won.Ads_Watched_For_Item_In_Store();
    EXPECT_EQ(store_won.State, S::In_Use);
    EXPECT_FALSE(store_won.RV_Watched_New_Unlock);
    Hook_Counting_Item& unlock_won = Make_Item(group, "Unlock_Won", S::Watch_Ads_Locked);
    unlock_won.Ads_Watched_For_Item_On_Level_Unlock();
    EXPECT_EQ(unlock_won.State, S::In_Use);
}

TEST_F(Items, BadgesCountEachLitGroupOnceOnTheHomeScreenAndItsUpgradeSide) {
    auto& home = *Orv::UI_Control->Home_Screen_Control;
    auto& upgrade = *Orv::UI_Control->Upgrade_Screen_Control;
    Store_Item_Group& tools = Make_Group(Workbench(), "Tools_Grp", S::In_Use);
    Store_Item_Group& decor = Make_Group(Showroom(), "Decor_Grp", S::In_Use);
    Store_Item_Group& elsewhere = Make_Group(Elements().Object(), "Loose_Grp", S::In_Use);

    tools.Show_Notification_Icon();
    tools.Show_Notification_Icon();  // already lit: no second count
    decor.Show_Notification_Icon();
    elsewhere.Show_Notification_Icon();  // home only
    EXPECT_EQ(home.Notifications_Count, 3);
    EXPECT_EQ(upgrade.Tools_Notification_Count, 1);
    EXPECT_EQ(upgrade.Showroom_Notification_Count, 1);
    EXPECT_TRUE(upgrade.Tools_Notification_Icon->Active_Self());

    tools.Hide_Notification_Icon();
    tools.Hide_Notification_Icon();  // already dark: no counter goes down twice
    EXPECT_EQ(home.Notifications_Count, 2);
    EXPECT_EQ(upgrade.Tools_Notification_Count, 0);
    EXPECT_FALSE(upgrade.Tools_Notification_Icon->Active_Self());
    upgrade.Hide_Tools_Notification_Icon();  // the side counters stop at 0 whoever asks
    upgrade.Hide_Tools_Notification_Icon();
    upgrade.Show_Tools_Notification_Icon();
    EXPECT_EQ(upgrade.Tools_Notification_Count, 1);
    EXPECT_TRUE(upgrade.Tools_Notification_Icon->Active_Self());
    upgrade.Hide_Tools_Notification_Icon();

    // A newly unlocked group lights its badge again each time it is put in use.
    decor.Show_Store_Menu();  // opening the menu clears the badge
    EXPECT_FALSE(decor.Notification_Icon->Active_Self());
    EXPECT_EQ(upgrade.Active_Item_Group.Get(), &decor);
    decor.Newly_Unlocked = true;
    decor.Set_State(S::In_Use);
    EXPECT_TRUE(decor.Notification_Icon->Active_Self());
    EXPECT_EQ(upgrade.Showroom_Notification_Count, 1);
}

TEST_F(Items, NamesComeFromTheObjectWithoutOneExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"Lamp_Geo", "Lamp"}, {"Lamp_Prefab", "Lamp"},
        {"Lamp_Grp", "Lamp"}, {"Lamp_Geo_Grp", "Lamp_Geo"},
        {"Lamp", "Lamp"},     {"Lamp_Geo_x", "Lamp_Geo_x"},
        {"_Geo", ""},         {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Unlockabe_Item::Remove_Extensions(in), out) << in;

    Store_Item_Group& group = Make_Group(Showroom(), "Names_Grp");
    EXPECT_EQ(group.Get_Item_Name(), "Names");
    Hook_Counting_Item& item = Make_Item(group, "Model_Geo", S::Locked);
    item.Use_Model_Name = false;
    item.Item_Name = "Golden_Heater";
    EXPECT_EQ(item.Get_Item_Name(), "Golden_Heater");
    item.Item_Name = "Golden Heater";
    EXPECT_EQ(item.Get_Item_Name(), "Golden Heater");  // still used, but reported
    EXPECT_TRUE(Logged("Model_Geo: Store_Item: Get_Item_Name(): Item_Name is invalid!"));
}

TEST_F(Items, AOneTimeOfferLendsItsItemUntilTheNextPaintingStageEnds) {
    Store_Item_Group& group = Make_Group(Workbench(), "Lend_Grp", S::In_Use);
    Hook_Counting_Item& lent = Make_Item(group, "Gold_Painter", S::Locked, /*toggle=*/false);
    eng::Scene_Object& o = Engine().Create_Object("Gold_Offer", &Workbench());
    o.Set_Active(false);
    auto& offer = o.Add_Component<One_Time_Offer>();
    offer.One_Time_Item = &lent;

    offer.Unlock_Item();
    EXPECT_EQ(offer.State, S::In_Use);
    EXPECT_TRUE(o.Active_Self());
    EXPECT_EQ(lent.State, S::Watch_Ads_Locked);
    offer.Set_Data_String("4");  // a second registration (as a reload would make) is ignored
    EXPECT_EQ(Orv::Game_Control->On_Paint_Mode_Completed_Listeners.size(), 1u);

    lent.Ads_Watched_For_Item_In_Gameplay();  // the player takes it
    ASSERT_TRUE(lent.Object().Active_Self());
    Orv::Game_Control->Paint_Mode_Completed();
    EXPECT_EQ(lent.State, S::Locked);
    EXPECT_FALSE(lent.Object().Active_Self());
    EXPECT_EQ(offer.State, S::Locked);
    EXPECT_FALSE(o.Active_Self());
    EXPECT_TRUE(Orv::Game_Control->On_Paint_Mode_Completed_Listeners.empty());

    // Not taken: the lent item goes back to Locked all the same, its object untouched.
    offer.Unlock_Item();
    EXPECT_EQ(lent.State, S::Watch_Ads_Locked);
    Orv::Game_Control->Paint_Mode_Completed();
    EXPECT_EQ(lent.State, S::Locked);
    EXPECT_EQ(offer.State, S::Locked);
}

// After its unlock screen an item opens its group's store menu only if it asks for it and has a
// group; a group opens its own menu, clearing its badge.
TEST_F(Items, AnItemOpensItsGroupsStoreMenuOnlyWithItsFlagAndAGroup) {
    Upgrade_Screen_Control& screen = *Orv::UI_Control->Upgrade_Screen_Control;
    Store_Item_Group& group = Make_Group(Showroom(), "Menu_Grp", S::In_Use);
    Hook_Counting_Item& quiet = Make_Item(group, "Quiet", S::Buyable);
    quiet.Show_Store_On_Unlock = false;
    Store_Item& loose = Engine().Create_Object("Loose", &Showroom()).Add_Component<Store_Item>();
    EXPECT_FALSE(quiet.Show_Store_Menu());
    EXPECT_FALSE(loose.Show_Store_Menu());  // no group to open
    EXPECT_EQ(screen.Active_Item_Group.Get(), nullptr);
    EXPECT_FALSE(screen.Object().Active_Self());

    Hook_Counting_Item& flagged = Make_Item(group, "Flagged", S::Buyable);
    group.Show_Notification_Icon();
    EXPECT_TRUE(flagged.Show_Store_Menu());
    EXPECT_TRUE(screen.Object().Active_Self());
    EXPECT_EQ(screen.Active_Item_Group.Get(), &group);
    EXPECT_FALSE(group.Notification_Icon->Active_Self());
}

TEST_F(Items, AToolStageIsAvailableExactlyWhileItsRootGroupIsInUse) {
    Game_Control& game = *Orv::Game_Control;
    EXPECT_TRUE(game.Heaters_Active());  // the main scene starts with heaters, painters and plugs
    EXPECT_TRUE(game.Painters_Active());
    EXPECT_TRUE(game.Plugins_Active());
    EXPECT_FALSE(game.Frames_Active());

    auto& painters = *game.Painters_Root->Get_Component<Store_Item_Group>();
    for (S state : {S::Locked, S::Watch_Ads_Locked, S::Buyable, S::Owned}) {
        painters.Set_State(state);
        EXPECT_FALSE(game.Painters_Active()) << int(state);
    }
    painters.Set_State(S::In_Use);
    EXPECT_TRUE(game.Painters_Active());

    // A root without a group, or no root at all, has no stage.
    game.Plugins_Root = &Engine().Create_Object("Bare_Root", &Workbench());
    EXPECT_FALSE(game.Plugins_Active());
    game.Heaters_Root = nullptr;
    EXPECT_FALSE(game.Heaters_Active());
    // The frame stage stays closed whatever the player owns.
    game.Frames_Root->Get_Component<Store_Item_Group>()->Set_State(S::In_Use);
    EXPECT_FALSE(game.Frames_Active());
}

}  // namespace
}  // namespace neon::test
