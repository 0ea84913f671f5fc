// The level end on the real main scene: the end screen after a short pause, the auction a second later,
// and where a won level goes next (home view, upgrade screen, or the unlocked item's own store menu).
#include <gtest/gtest.h>

#include "app/Game_Test_Fixture.h"
#include "core/Game_Control.h"
#include "core/Input_Control.h"
#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "core/Tutorial_Control.h"
#include "crafting/Player_Control.h"
#include "engine/scene/Engine.h"
#include "items/Upgrade_Screen_Control.h"
#include "ui/Auction_Screen_Control.h"
#include "ui/Game_Screen_Control.h"
#include "ui/Level_Completed_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon {
namespace {

struct Level_End : test::Game_Fixture {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Boot());
        Seconds(1.0);
        ASSERT_TRUE(Orv::Game_Control->Playing);
    }
    static bool Shown(const eng::Component* c) { return c && c->Object().Active_In_Hierarchy(); }
    UI_Control& UI() { return *Orv::UI_Control; }
};

TEST_F(Level_End, TheEndScreenFollowsAfterATenthOfASecondAndTheAuctionASecondLater) {
    eng::Scene_Object* heaters = Orv::Game_Control->Heaters_Root.Get();
    ASSERT_NE(heaters, nullptr);
    heaters->Set_Active(false);
    Orv::Game_Control->Level_Completed();
    EXPECT_FALSE(Orv::Game_Control->Playing);
    EXPECT_TRUE(heaters->Active_Self());  // the heaters are visible again
    Frames(5);
    EXPECT_TRUE(Orv::Input_Control->Input_Enabled);  // input goes off 0.1 s after completion
    EXPECT_FALSE(Shown(UI().Level_Completed_Screen_Control.Get()));
    Frames(2);
    EXPECT_FALSE(Orv::Input_Control->Input_Enabled);
    EXPECT_TRUE(Shown(UI().Level_Completed_Screen_Control.Get()));
    EXPECT_FALSE(Shown(UI().Auction_Screen_Control.Get()));
    Seconds(1.0);
    EXPECT_FALSE(Shown(UI().Level_Completed_Screen_Control.Get()));
    EXPECT_FALSE(Shown(UI().Game_Screen_Control.Get()));
    EXPECT_TRUE(Shown(UI().Auction_Screen_Control.Get()));
}

TEST_F(Level_End, AWonLevelGoesToTheHomeViewTheUpgradeScreenOrTheItemsStoreMenu) {
    Main_Game_Control& flow = *Orv::Main_Game_Control;
    const struct {
        const char* name;
        bool shop;
        bool show_unlocked_item;
        bool next_level_starts;
        bool upgrade_screen;
    } cases[] = {
        {"home view, auto-play", false, false, true, false},
        {"shop button", true, false, false, true},
        {"the unlocked item opened its store menu", false, true, false, false},
    };
    int index = Orv::Game_Control->Current_Level_Index;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Orv::Game_Control->Playing = false;
        Orv::Input_Control->Input_Enabled = false;
        if (c.shop)
            flow.Show_Shop_On_Home();
        flow.Achievement_Unlock_Show_Complete(c.show_unlocked_item);
        // The index moves on and is saved before any screen the player could quit from.
        EXPECT_EQ(Orv::Game_Control->Current_Level_Index, ++index);
        EXPECT_EQ(Engine().Store().Get_Int("Current_Level_Index"), index);
        EXPECT_TRUE(Orv::Input_Control->Input_Enabled);
        EXPECT_FALSE(flow.Show_Shop);
        EXPECT_EQ(Shown(UI().Upgrade_Screen_Control.Get()), c.upgrade_screen);
        Seconds(0.8);
        EXPECT_EQ(flow.Level_Starting, c.next_level_starts);
        if (c.upgrade_screen)
            UI().Upgrade_Screen_Control->Hide_Upgrade_Screen();
        ASSERT_TRUE(Frames_Until([] { return !Orv::Main_Game_Control->Level_Starting; }, 300));
    }
}

}  // namespace
}  // namespace neon
