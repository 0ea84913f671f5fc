// Level unlocks: the lists in content (sorted stably, levels per list), the unlock step at a level's end, the
// unlock screen's texts, button sets and actions with their throttle and events, and a completion that runs
// once per opening.
#include "items/Achievement_Control.h"

#include <algorithm>
#include <set>

#include "core/Main_Game_Control.h"
#include "engine/fx/Animator.h"
#include "engine/fx/Haptics.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text_Label.h"
#include "items/Achievement_List.h"
#include "items/Items_Test_Fixture.h"
#include "items/One_Time_Offer.h"
#include "items/Upgrade_Screen_Control.h"
#include "monetization/Analytics_Control.h"
#include "monetization/Monetization_Control.h"
#include "monetization/Monetization_Test_Support.h"
#include "ui/Achievement_Show_Screen_Control.h"
#include "ui/Audio_Control.h"
#include "ui/Delay_Show_Element.h"
#include "ui/Not_Enough_Coins_Popup_Control.h"
#include "ui/UI_Control.h"

namespace neon::test {
namespace {

// Runs the unlock step against the game's real content: tests finish a level through
// Finish_Level(), press the screen's buttons by calling their handlers, and read the outcome from
// item states, the level index and the recorded events.
struct Unlocks : Items_Fixture {
    Achievement_Control& Control() { return *Orv::Achievement_Control; }
    Achievement_Show_Screen_Control& Screen() { return *Orv::UI_Control->Achievement_Show_Screen_Control; }
    Upgrade_Screen_Control& Upgrade() { return *Orv::UI_Control->Upgrade_Screen_Control; }
    static bool Shown(const eng::Scene_Object* o) { return o && o->Active_Self(); }
    bool Skip_Shown() { return Shown(&Screen().RV_Skip_Button->Object()); }
    bool Buy_Skip_Shown() { return Shown(&Screen().Buy_Skip_Button->Object()); }
    // Which of the three button sets is up.
    std::string Button_Set() {
        // The names are joined, so comparing with a single name also proves the other two sets
        // hidden: video and free together would give "videofree". No set up gives an empty string.
        std::string up;
        if (Shown(Screen().RV_Claim_Buttons.Get()))
            up += "video";
        if (Shown(Screen().Free_Claim_Buttons.Get()))
            up += "free";
        if (Shown(Screen().Buy_Now_Buttons.Get()))
            up += "buy";
        return up;
    }
    bool Sent(const std::string& design_event) {
        // Searches everything recorded so far, so this stays true once the event was sent.
        const auto& sent = Recorder(Engine()).Events();
        return std::any_of(sent.begin(), sent.end(), [&](const eng::Analytics_Event& e) {
            return e.Channel == "design" && e.Name == design_event;
        });
    }
    // The level at `level` of progression 3 (the list the remote configuration picks) is finished.
    void Finish_Level(int level, int progression = 3) {
        // The list is chosen before the step because Level_Complete() reads the active one. The
        // index is set directly, with no level played, and a successful end of the step shows as
        // that index plus one.
        Control().Set_Achievement_List(progression);
        Orv::Game_Control->Current_Level_Index = level;
        Control().Level_Complete();
    }
    long Video_Requests() { return Rewarded_Requests(Engine(), "Unlock"); }
};

// Order among equal levels matters beyond looks: the first entry unlocked at a level is the one
// the unlock screen presents.
TEST_F(Unlocks, SortingKeepsTheListedOrderOfEqualLevels) {
    eng::Scene_Object& o = Engine().Create_Object("Test_List", &Workbench());
    auto& list = o.Add_Component<Achievement_List>();
    Store_Item_Group& group = Make_Group(Workbench(), "Test_Grp");
    std::vector<Store_Item*> items;
    for (int i = 0; i < 12; ++i) items.push_back(&Make_Item(group, "Item_" + std::to_string(i), S::Locked));
    // Item_i gets levels[i]. Level 2 stands at positions 1, 2, 5, 7 and 10, so after sorting
    // Item_1, Item_2, Item_5, Item_7 and Item_10 must follow each other in just that order.
    const int levels[] = {5, 2, 2, 9, 0, 2, 5, 2, 0, 9, 2, 5};
    for (int i = 0; i < 12; ++i) list.Achievements.push_back({items[i], levels[i]});
    list.Apply_Unlock_Levels();
    list.Sort_Achievements();
    std::vector<std::string> order;
    for (const Unlockable_Info& e : list.Achievements)
        order.push_back(e.Unlockabe_Item->Get_Item_Name() + "@" + std::to_string(e.Unlock_Level));
    EXPECT_EQ(order, (std::vector<std::string>{"Item_4@0", "Item_8@0", "Item_1@2", "Item_2@2", "Item_5@2",
                                               "Item_7@2", "Item_10@2", "Item_0@5", "Item_6@5", "Item_11@5",
                                               "Item_3@9", "Item_9@9"}));
    // Item_3 was listed with level 9; sorting moves the entries but leaves the level written into
    // the item alone.
    EXPECT_EQ(items[3]->Unlock_Level, 9);
    // The comparison looks at levels alone, so entries without an item will do here.
    EXPECT_EQ(Achievement_List::Compare_Achievement({nullptr, 3}, {nullptr, 3}), 0);
    EXPECT_LT(Achievement_List::Compare_Achievement({nullptr, 1}, {nullptr, 3}), 0);
    EXPECT_GT(Achievement_List::Compare_Achievement({nullptr, 4}, {nullptr, 3}), 0);
}

// Every list in content holds each item that starts locked exactly once, in level order, and the
// items carry the levels of the list being played ("Lvl N" and "Reach Level N" read them).
TEST_F(Unlocks, EachListSpreadsTheLockedCatalogueAndTheActiveListGivesTheLevels) {
    std::set<std::string> locked;
    // Frames_Root is left out of the expected set, so a list that named it would fail the
    // comparison below.
    for (Unlockabe_Item* item : Elements().Items())
        if (item->State == S::Locked && item->Get_Item_Name() != "Frames_Root")
            locked.insert(item->Get_Item_Name());
    ASSERT_EQ(Control().Achievement_Lists.size(), 3u);
    std::map<int, std::map<std::string, int>> level_of;
    for (int progression = 1; progression <= 3; ++progression) {
        const Achievement_List& list = *Control().Achievement_Lists[progression - 1];
        std::set<std::string> listed;
        // Starts below 0 so that a first entry at level 0 passes the order check.
        int previous = -1;
        for (const Unlockable_Info& e : list.Achievements) {
            ASSERT_TRUE(e.Unlockabe_Item) << progression;
            EXPECT_GE(e.Unlock_Level, previous);
            previous = e.Unlock_Level;
            // insert() reports false for a name already in the set, which catches an item listed
            // twice.
            EXPECT_TRUE(listed.insert(e.Unlockabe_Item->Get_Item_Name()).second)
                << e.Unlockabe_Item->Get_Item_Name();
            level_of[progression][e.Unlockabe_Item->Get_Item_Name()] = e.Unlock_Level;
        }
        // Equality works both ways: it fails for a locked item that no entry unlocks and for a
        // listed item that does not start locked.
        EXPECT_EQ(listed, locked) << "list " << progression;
    }
    // Going back to 1 at the end shows that choosing a list again rewrites levels which another
    // list has put into the items since.
    for (int progression : {1, 2, 3, 1}) {
        Control().Set_Achievement_List(progression);
        EXPECT_EQ(Control().Active_Progression(), progression);
        for (const auto& [name, level] : level_of[progression])
            EXPECT_EQ(Content_Item(name).Unlock_Level, level) << name << " in list " << progression;
    }
    // 0 and 4 lie just outside the valid range and must leave progression 1 active.
    Control().Set_Achievement_List(0);
    Control().Set_Achievement_List(4);
    EXPECT_EQ(Control().Active_Progression(), 1);
    // Compares addresses: the active list is handed out by reference, not as a copy.
    EXPECT_EQ(&Control().Active_Achievements(), &Control().Achievement_Lists[0]->Achievements);
    // Before any progression is chosen, the game's starting level list decides.
    Frames(1);
    EXPECT_EQ(Control().Active_Progression(), Orv::Game_Control->Current_Level_List_Index);
}

TEST_F(Unlocks, AVideoItemShowsFreeWithTheVideoButtonsAndALateSkip) {
    // Counted before the level ends, since only the one success haptic added by the opening
    // matters.
    const int haptics = static_cast<int>(eng::Haptics::Of(Engine()).Count(eng::Haptic_Type::Success));
    Finish_Level(0);  // the fill-and-blink plug, for a video
    ASSERT_TRUE(Screen().Is_Open());
    EXPECT_EQ(Screen().Unlocked_Item.Get(), &Content_Item("Plug_Fill_Blink"));
    EXPECT_EQ(Screen().Info_Text->Text, "Free");
    EXPECT_EQ(Button_Set(), "video");
    EXPECT_FALSE(Skip_Shown());
    EXPECT_EQ(Screen().Item_Image->Sprite, "icon_plug_fill_blink");
    EXPECT_EQ(Screen().Item_View->Current_State(), "Item_Animation");
    EXPECT_EQ(Orv::Audio_Control->Played().back(), "New_Item");
    EXPECT_EQ(static_cast<int>(eng::Haptics::Of(Engine()).Count(eng::Haptic_Type::Success)), haptics + 1);
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 0);  // the level is finished only when the screen ends
    // The skip is still hidden after 88 frames and up after 92, so its delay ends between the two.
    Frames(88);
    EXPECT_FALSE(Skip_Shown());
    Frames(4);
    EXPECT_TRUE(Skip_Shown());
    // Another button set hides the skip at once, and a show still pending never brings it back.
    Screen().Show_Regular_Claim_Buttons();
    // This show starts a new skip delay and the next call replaces the button set before it ends.
    // The 120 frames that follow outlast the delay, so a show left pending would be caught.
    Screen().Show_RV_Claim_Buttons();
    Screen().Show_Regular_Claim_Buttons();
    Frames(120);
    EXPECT_FALSE(Skip_Shown());
    Screen().Show_RV_Claim_Buttons();
    // 95 frames are past the delay, so the skip is pressed when a player could press it.
    Frames(95);

    // Skipping keeps the item behind its video; its group's store menu opens.
    Screen().Skip_Clicked();
    EXPECT_FALSE(Screen().Object().Active_Self());
    EXPECT_EQ(Content_Item("Plug_Fill_Blink").State, S::Watch_Ads_Locked);
    EXPECT_TRUE(Sent("Skip_On_Unlock:Plug_Fill_Blink"));
    // The plug is a single item, so the menu that opens is that of the group it belongs to.
    EXPECT_EQ(Upgrade().Active_Item_Group.Get(), Content_Item("Plug_Fill_Blink").Get_Group());
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 1);
}

// Presses inside the wait are dropped, and a dropped press does not start the wait anew.
TEST_F(Unlocks, PressingTheVideoButtonTwiceWithinFiveSecondsAsksForOneVideo) {
    Finish_Level(0);
    Screen().Watch_Ads_Clicked();
    Screen().Watch_Ads_Clicked();
    EXPECT_EQ(Video_Requests(), 1);
    EXPECT_TRUE(Sent("Watch_Ads_On_Unlock:Plug_Fill_Blink"));
    // 290 frames after the first press the wait still holds; 15 more make 305 and it is over. Had
    // the press at 290 restarted it, the last one would be refused too.
    Frames(290);
    Screen().Watch_Ads_Clicked();
    EXPECT_EQ(Video_Requests(), 1);
    Frames(15);
    Screen().Watch_Ads_Clicked();
    EXPECT_EQ(Video_Requests(), 2);

    // The reward puts the item in use and ends the screen, once: a late or repeated reward, or a
    // press after the close, does not finish the level again.
    Unlockabe_Item& plug = Content_Item("Plug_Fill_Blink");
    // Stands in for a finished video by calling the reward handler directly.
    Orv::Main_Game_Control->RV_Completed_For_Item_On_Level_Unlock(plug);
    EXPECT_EQ(plug.State, S::In_Use);
    EXPECT_FALSE(Screen().Object().Active_Self());
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 1);
    // Four more ways to end a screen that is already closed. Each must leave the index at 1, since
    // completion_pending_ was cleared by the first reward.
    Orv::Main_Game_Control->RV_Completed_For_Item_On_Level_Unlock(plug);
    Screen().Skip_Clicked();
    Screen().Claim_Clicked();
    Control().Show_Complete();
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 1);
    // The stored index has to agree with the one in memory, so the level was saved as finished
    // once.
    EXPECT_EQ(store->Get_Int("Current_Level_Index"), 1);
}

TEST_F(Unlocks, AFreeGroupShowsItsTitleAndClaimingOpensItsStoreMenu) {
    Finish_Level(2);  // the plants group, then the cactus at the same level
    EXPECT_EQ(Screen().Unlocked_Item.Get(), &Content_Item("Plants"));
    EXPECT_EQ(Screen().Info_Text->Text, "PLANTS");
    EXPECT_EQ(Button_Set(), "free");
    // Both entries of level 2 are unlocked in one step, but only the front one, Plants, reaches
    // the screen.
    EXPECT_EQ(Content_Item("Cactus").State, S::Buyable);  // unlocked too, not presented
    ASSERT_EQ(Control().Current_Unlocked_Items.size(), 2u);
    Screen().Claim_Clicked();
    EXPECT_EQ(Upgrade().Active_Item_Group.Get(), &Content_Item("Plants"));
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 3);
}

// A failed purchase must not end the step: the screen stays open until the player can pay or
// skips.
TEST_F(Unlocks, ABuyableItemShowsItsPriceAndTheBuyButtonsHaveAWayOut) {
    Orv::Game_Control->Coins = 50;
    Finish_Level(1);  // the green painter, 200 coins
    EXPECT_EQ(Screen().Info_Text->Text, "$200");
    EXPECT_EQ(Button_Set(), "buy");
    Screen().Buy_Now_Clicked();
    EXPECT_TRUE(Screen().Is_Open());  // too few coins: the coins offer, the screen unchanged
    EXPECT_TRUE(Orv::UI_Control->Not_Enough_Coins_Popup_Control->Object().Active_Self());
    EXPECT_EQ(Orv::Game_Control->Coins, 50);
    // The buy set has a skip button of its own, which must also appear after the delay, or a
    // player short of coins would be stuck.
    Frames(95);
    EXPECT_TRUE(Buy_Skip_Shown());
    Orv::UI_Control->Not_Enough_Coins_Popup_Control->Hide_Offer();

    // 500 coins less the price of 200 leave 300. The purchase sends a store event and an unlock
    // event, closes the screen and moves the index from 1 to 2.
    Orv::Game_Control->Coins = 500;
    Screen().Buy_Now_Clicked();
    EXPECT_FALSE(Screen().Object().Active_Self());
    EXPECT_EQ(Orv::Game_Control->Coins, 300);
    EXPECT_EQ(Content_Item("Green_Painter").State, S::In_Use);
    EXPECT_TRUE(Sent("Buy_Now_On_Store:Green_Painter"));
    EXPECT_TRUE(Sent("Buy_Now_On_Unlock:Green_Painter"));
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 2);
}

// Skipping also ends the step, so the index moves on while the item keeps the state its unlock
// gave it.
TEST_F(Unlocks, SkippingTheBuyButtonsLeavesTheItemForSale) {
    Finish_Level(1);
    Screen().Skip_Clicked();
    EXPECT_EQ(Content_Item("Green_Painter").State, S::Buyable);
    EXPECT_TRUE(Sent("Skip_On_Unlock:Green_Painter"));
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 2);
}

TEST_F(Unlocks, ALevelWithNothingToUnlockGoesStraightOn) {
    // No entry has level 40, so the report comes straight from Level_Complete() and the index is
    // 41 without a button press.
    Finish_Level(40);
    EXPECT_FALSE(Screen().Object().Active_Self());
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 41);
}

TEST_F(Unlocks, AnOfferIsUnlockedButNeverPresented) {
    eng::Scene_Object& o = Engine().Create_Object("Loan_Offer", &Workbench());
    auto& offer = o.Add_Component<One_Time_Offer>();
    offer.One_Time_Item = &Content_Item("Sunset_Painter");
    // Finish_Level() is not used here: it would choose progression 3, and a chosen list takes
    // precedence over this one.
    Control().Achievements = {{&offer, 41}};
    Control().Start();  // the editor's list stays in use while no progression is chosen
    Orv::Game_Control->Current_Level_Index = 41;
    Control().Level_Complete();
    // The offer is filtered out after its unlock, so the result is empty and the level ends as if
    // nothing had been unlocked.
    EXPECT_TRUE(Control().Current_Unlocked_Items.empty());
    EXPECT_FALSE(Screen().Object().Active_Self());
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 42);
    EXPECT_EQ(offer.State, S::In_Use);
    // Unlocking the offer reaches through to its One_Time_Item, whose state changes as well.
    EXPECT_EQ(Content_Item("Sunset_Painter").State, S::Watch_Ads_Locked);
}

// With no level completed, completion_pending_ is still false, so neither the empty screen nor the
// direct call may advance the index.
TEST_F(Unlocks, AnEmptyListOnTheScreenEndsTheStepOnce) {
    Control().Current_Unlocked_Items.clear();
    EXPECT_FALSE(Control().Show_Unlocked_Item_Store_Menu());
    Screen().Show_Screen({});
    EXPECT_FALSE(Screen().Object().Active_Self());
    Control().Show_Complete();
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 0);  // nothing was pending
}

TEST_F(Unlocks, UpcomingItemsComeInListOrderFromTheCurrentLevel) {
    Control().Set_Achievement_List(3);
    Orv::Game_Control->Current_Level_Index = 2;
    std::vector<std::string> names;
    for (Unlockabe_Item* item : Control().Get_Next_Items(4)) names.push_back(item->Get_Item_Name());
    // Plants and Cactus unlock at level 2 itself, so the current level counts as upcoming; the
    // later two fill the count of 4.
    EXPECT_EQ(names, (std::vector<std::string>{"Plants", "Cactus", "Plug_Blink", "Sunset_Painter"}));
    EXPECT_TRUE(Control().Get_Next_Items(0).empty());
    // No entry lies at level 99 or beyond, so the result is empty rather than padded with earlier
    // items.
    Orv::Game_Control->Current_Level_Index = 99;
    EXPECT_TRUE(Control().Get_Next_Items(4).empty());
}

}  // namespace
}  // namespace neon::test
