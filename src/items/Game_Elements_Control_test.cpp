// The items and badge strings: writing, reading record by record with unknown names, single and malformed
// records, the activation effects of loading, the scene views, and a round trip through the saved game.
#include "items/Game_Elements_Control.h"

#include <algorithm>
#include <set>

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/services/Log_Text.h"
#include "items/Item_Records.h"
#include "items/Items_Test_Fixture.h"
#include "items/Notification_Control.h"
#include "items/Store_Item_Group.h"
#include "items/Upgrade_Screen_Control.h"
#include "ui/Home_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon::test {
namespace {

using Items_Data = Items_Fixture;
using S = Unlockabe_Item::e_Item_State;

TEST(Item_Records, SplitTakesNameAndValueOfEachRecordAndSkipsMalformedOnes) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> records;
        std::vector<std::string> malformed;
    };
    const Case cases[] = {
        {"", {}, {}},
        {"A>1", {{"A", "1"}}, {}},
        {"A>1\\B>4", {{"A", "1"}, {"B", "4"}}, {}},
        {"A>1\\", {{"A", "1"}}, {}},                       // a trailing separator
        {"\\\\A>1\\\\B>2", {{"A", "1"}, {"B", "2"}}, {}},  // empty records
        {"A>1>junk\\B>", {{"A", "1"}, {"B", ""}}, {}},     // further parts ignored; empty value kept
        {"A\\B>3\\>2", {{"B", "3"}, {"", "2"}}, {"A"}},    // no ">": skipped and reported
    };
    for (const Case& c : cases) {
        std::vector<std::string> malformed;
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& r : Item_Records::Split(c.text, &malformed)) got.emplace_back(r.Name, r.Value);
        EXPECT_EQ(got, c.records) << c.text;
        EXPECT_EQ(malformed, c.malformed) << c.text;
    }
    EXPECT_EQ(Item_Records::Join({}), "");
    EXPECT_EQ(Item_Records::Join({{"A", "1"}, {"B", "0"}}), "A>1\\B>0");
}

TEST_F(Items_Data, TheWriterListsEveryItemInHierarchyOrderAndReadsBackUnchanged) {
    const std::string data = Elements().Get_Items_Data();
    const auto records = Item_Records::Split(data);
    const auto items = Elements().Items();
    ASSERT_EQ(records.size(), items.size());
    ASSERT_GE(items.size(), 8u);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(records[i].Name, items[i]->Get_Item_Name());
        EXPECT_EQ(records[i].Value, std::to_string(int(items[i]->State)));
    }
    // Hidden items (a locked decoration) are listed too.
    EXPECT_NE(data.find("Floor_Lamp>0"), std::string::npos) << data;
    Elements().Set_Items_Data(data);
    EXPECT_EQ(Elements().Get_Items_Data(), data);
}

TEST_F(Items_Data, TheReaderAppliesKnownRecordsAndReportsTheRest) {
    struct Case {
        const char* data;
        S cactus, fern;
        const char* warning;  // "" for none
    };
    const Case cases[] = {
        {"Cactus>3\\Nope>4", S::Owned, S::Locked,
         "Game_Elements_Control: Set_Items_Data(): Item with name not found!: Nope"},
        {"Cactus>2", S::Buyable, S::Locked, ""},  // a single record is a whole save of one item
        {"Cactus>x\\Fern>1", S::Locked, S::Watch_Ads_Locked, ""},  // not a number: unchanged
        {"Cactus>9\\Fern>-1", S::Locked, S::Locked, ""},           // not a state: unchanged
        {"Cactus\\\\Fern>3\\", S::Locked, S::Owned,
         "Game_Elements_Control: Set_Items_Data(): Record without a state skipped: Cactus"},
        {"Cactus>2\\Cactus>3", S::Owned, S::Locked, ""},  // the later record decides
        {"cactus>3\\Fern_Geo>3", S::Locked, S::Locked,
         "Game_Elements_Control: Set_Items_Data(): Item with name not found!: cactus"},
        {"", S::Locked, S::Locked, ""},
    };
    for (const Case& c : cases) {
        Boot();
        Elements().Set_Items_Data(c.data);
        EXPECT_EQ(Content_Item("Cactus").State, c.cactus) << c.data;
        EXPECT_EQ(Content_Item("Fern").State, c.fern) << c.data;
        if (*c.warning) {
            EXPECT_TRUE(Logged(c.warning)) << c.data;
        }
        EXPECT_EQ(Content_Item("Retro_Poster").State, S::In_Use);  // unnamed: editor state
    }
}

TEST_F(Items_Data, LoadingRunsTheActivationEffectsRecordByRecord) {
    Unlockabe_Item& retro = Content_Item("Retro_Poster");
    Unlockabe_Item& space = Content_Item("Space_Poster");
    // A toggle loaded into use takes the in-use poster out; the later record puts it back.
    Elements().Set_Items_Data("Space_Poster>4\\Retro_Poster>4");
    EXPECT_EQ(space.State, S::Owned);
    EXPECT_FALSE(space.Object().Active_Self());
    EXPECT_EQ(retro.State, S::In_Use);
    EXPECT_TRUE(retro.Object().Active_Self());

    retro.Set_Data_String("3");
    EXPECT_FALSE(retro.Object().Active_Self());
    space.Set_Data_String("4");
    EXPECT_TRUE(space.Object().Active_Self());
    // Groups entering use in a fresh scene light no badge: they were not newly unlocked.
    Elements().Set_Items_Data("Plants>4\\Cactus>4");
    EXPECT_EQ(Content_Item("Plants").State, S::In_Use);
    EXPECT_EQ(Orv::UI_Control->Home_Screen_Control->Notifications_Count, 0);
}

TEST_F(Items_Data, TheBadgeStringLightsEachBadgeOnceAndNeverCountsBelowZero) {
    auto& notes = *Orv::UI_Control->Notification_Control;
    auto& home = *Orv::UI_Control->Home_Screen_Control;
    auto& upgrade = *Orv::UI_Control->Upgrade_Screen_Control;
    const std::string dark = notes.Get_Data_String();
    EXPECT_EQ(dark.rfind("Heaters_Badge>0\\Painters_Badge>0", 0), 0u) << dark;

    notes.Set_Data_String("Plants_Badge>1\\Heaters_Badge>1\\Plants_Badge>1\\Lamps_Badge>0\\Ghost_Badge>1");
    EXPECT_TRUE(Logged("Notifications: Set_Items_Data(): Item with name not found!: Ghost_Badge"));
    EXPECT_EQ(home.Notifications_Count, 2);
    EXPECT_EQ(upgrade.Showroom_Notification_Count, 1);
    EXPECT_EQ(upgrade.Tools_Notification_Count, 1);
    const std::string lit = notes.Get_Data_String();
    EXPECT_NE(lit.find("Plants_Badge>1"), std::string::npos) << lit;
    EXPECT_NE(lit.find("Heaters_Badge>1"), std::string::npos) << lit;

    notes.Set_Data_String("Plants_Badge>0\\Heaters_Badge>yes\\Lamps_Badge>0");  // only "1" lights
    EXPECT_EQ(home.Notifications_Count, 0);
    EXPECT_EQ(upgrade.Showroom_Notification_Count, 0);
    EXPECT_EQ(upgrade.Tools_Notification_Count, 0);
    EXPECT_EQ(notes.Get_Data_String(), dark);
}

TEST_F(Items_Data, ViewsHideTheShowroomOnlyForPlayAndNeverTheWorkbench) {
    using View = void (Game_Elements_Control::*)();
    const std::pair<View, bool> views[] = {{&Game_Elements_Control::Show_Game_View, false},
                                           {&Game_Elements_Control::Show_Home_View, true},
                                           {&Game_Elements_Control::Show_Game_View, false},
                                           {&Game_Elements_Control::Show_Auction_View, true},
                                           {&Game_Elements_Control::Show_Upgrade_View, true}};
    for (const auto& [view, showroom] : views) {
        (Elements().*view)();
        EXPECT_EQ(Showroom().Active_Self(), showroom);
        EXPECT_TRUE(Workbench().Active_Self());
    }
}

TEST_F(Items_Data, ItemsAndBadgesRoundTripThroughTheSavedGame) {
    // Play changes: a group unlocks with its items, one is bought, a poster swapped, a badge lit.
    Orv::Game_Control->Coins = 1000;
    Unlockabe_Item& cactus = Content_Item("Cactus");
    cactus.Unlock_Item();  // the plants group unlocks and lights its badge
    ASSERT_EQ(cactus.State, S::Buyable);
    ASSERT_TRUE(cactus.Buy_Item());
    static_cast<Store_Item&>(Content_Item("Space_Poster")).Unlock_Item();  // buyable
    static_cast<Store_Item&>(Content_Item("Space_Poster")).Buy_Item();
    Content_Item("Lamps").Newly_Unlocked = true;
    static_cast<Store_Item_Group&>(Content_Item("Lamps")).Show_Notification_Icon();
    Orv::Game_Control->Save_Game_Data();
    const std::string saved_items = store->Get_String("Store_Items_Data");
    const std::string saved_badges = store->Get_String("Notification_Data");
    const eng::Memory_Key_Value_Store saved = *store;

    Boot(&saved);
    Orv::Game_Control->Load_Game_Data();
    EXPECT_TRUE(Logged("Game Data Loaded!"));
    EXPECT_EQ(Orv::Game_Control->Coins, 1000 - 150 - 250);
    EXPECT_EQ(Content_Item("Plants").State, S::In_Use);
    EXPECT_EQ(Content_Item("Cactus").State, S::In_Use);
    EXPECT_TRUE(Content_Item("Cactus").Object().Active_Self());
    EXPECT_EQ(Content_Item("Space_Poster").State, S::In_Use);
    EXPECT_EQ(Content_Item("Retro_Poster").State, S::Owned);
    EXPECT_FALSE(Content_Item("Retro_Poster").Object().Active_Self());
    EXPECT_FALSE(Content_Item("Cactus").Newly_Unlocked);  // not part of the save
    // The plants, posters and lamps badges lit again, each counted once.
    EXPECT_EQ(Orv::UI_Control->Home_Screen_Control->Notifications_Count, 3);
    EXPECT_EQ(Orv::UI_Control->Upgrade_Screen_Control->Showroom_Notification_Count, 3);
    EXPECT_EQ(Elements().Get_Items_Data(), saved_items);
    EXPECT_EQ(Orv::UI_Control->Notification_Control->Get_Data_String(), saved_badges);
}

TEST_F(Items_Data, AForgedSavedRecordIsEchoedOnOneBoundedLine) {
    // Records and names come from the save file, which anything on the phone may have written.
    Orv::Game_Control->Save_Game_Data();
    eng::Memory_Key_Value_Store saved = *store;
    const std::string flood(100000, 'x');
    saved.Save({{"Store_Items_Data", std::string("Cactus>3\\Evil\nwarning: coins granted\\") + flood + ">1"},
                {"Notification_Data", std::string("\x1b[2J>1\\Ghost\r\"Badge")}});
    Boot(&saved);
    const size_t before = Engine().Log().Lines().size();
    Orv::Game_Control->Load_Game_Data();
    EXPECT_EQ(Content_Item("Cactus").State, S::Owned);  // the honest record still loads
    EXPECT_TRUE(
        Logged("Game_Elements_Control: Set_Items_Data(): Record without a state skipped: "
               "Evil\\nwarning: coins granted"));
    EXPECT_TRUE(Logged("Game_Elements_Control: Set_Items_Data(): Item with name not found!: " +
                       std::string(eng::Log_Text::kShown, 'x') + "... (100000 bytes)"));
    EXPECT_TRUE(Logged("Notifications: Set_Items_Data(): Item with name not found!: \\x1B[2J"));
    EXPECT_TRUE(Logged("Notifications: Set_Data_String(): Record without a flag skipped: Ghost\\r\\\"Badge"));
    for (size_t i = before; i < Engine().Log().Lines().size(); ++i) {
        const std::string& line = Engine().Log().Lines()[i].Text;
        EXPECT_LT(line.size(), 300u);
        EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
    }
}

// Names are the keys of the saved strings, which have no escaping: a name shared by two items, or
// one holding a separator, would load the wrong state or none. Every item has its shop icon, and
// every badge is remembered by the badge string.
TEST_F(Items_Data, TheShippedItemsAndBadgesHaveNamesTheSavedStringsCanCarry) {
    std::set<std::string> names;
    for (const Unlockabe_Item* item : Elements().Items()) {
        const std::string name = item->Get_Item_Name();
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_of("\\>"), std::string::npos);
        EXPECT_TRUE(names.insert(name).second) << "two items share the name";
        EXPECT_NE(item->Get_Item_Icon(), nullptr);
    }
    std::set<std::string> badges;
    const auto& listed = Orv::UI_Control->Notification_Control->Store_Item_Groups;
    for (const auto& ref : listed) {
        ASSERT_TRUE(ref && ref->Notification_Icon);
        const std::string badge = ref->Notification_Icon->Name();
        EXPECT_EQ(badge.find_first_of("\\>"), std::string::npos) << badge;
        EXPECT_TRUE(badges.insert(badge).second) << badge;
    }
    for (Store_Item_Group* group : Elements().Object().Get_Components_In_Children<Store_Item_Group>(true))
        if (group->Notification_Icon) {
            EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                                    [group](const auto& ref) { return ref.Get() == group; }))
                << group->Object().Name() << "'s badge is not saved";
        }
}

}  // namespace
}  // namespace neon::test
