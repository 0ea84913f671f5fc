// End to end: twenty levels from a fresh save, with the tutorial on, the unlock screens and the shop answered
// by the bot through the pointer — items are claimed, watched for and bought, and the new plugs and painters
// are used in play.
#include "app/Shop_Bot.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/Game_Test_Fixture.h"
#include "app/Level_Bot.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "core/Tutorial_Control.h"
#include "crafting/Plugin_Control.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"
#include "items/Game_Elements_Control.h"
#include "items/Unlockabe_Item.h"
#include "monetization/Monetization_Test_Support.h"

namespace neon {
namespace {

TEST(Shop_Bot_Run, TwentyLevelsFromAFreshSaveUnlockBuyAndUseNewTools) {
    test::Test_Game game;
    ASSERT_NO_FATAL_FAILURE(game.Boot());
    Game_App& app = *game.app;
    eng::Headless_Platform& platform = game.platform;

    const auto reports = Level_Bot::Play(app, platform, 1.0f / 60.0f, 20, {});
    ASSERT_EQ(reports.size(), 20u);
    std::set<std::string> painters, plugs;
    for (const auto& r : reports) {
        EXPECT_EQ(r.Result, Level_Bot::e_Result::Completed) << r.Line;
        painters.insert(r.Painter);
        plugs.insert(r.Plug);
    }
    std::set<e_Pipe_Animation> patterns;
    std::map<std::string, const Unlockabe_Item*> items;
    for (const Unlockabe_Item* item : Orv::Game_Elements_Control->Items())
        items[item->Get_Item_Name()] = item;
    for (const std::string& plug : plugs) {
        ASSERT_TRUE(items.count(plug)) << plug;
        patterns.insert(dynamic_cast<const Plugin_Control&>(*items[plug]).Animation_Mode);
    }
    EXPECT_GE(patterns.size(), 4u);
    EXPECT_GE(painters.size(), 3u);
    // Every plug pattern is within reach: no plug is still locked.
    for (const char* plug :
         {"Plug_All_On", "Plug_Blink", "Plug_Fill_Blink", "Plug_Fill_Two_Ways", "Plug_Random"})
        EXPECT_NE(items[plug]->State, Unlockabe_Item::e_Item_State::Locked) << plug;
    // Bought with coins, and got for a video.
    EXPECT_TRUE(app.Get_Engine().Log().Contains("Rewarded video watched: Unlock (reward 1)"));
    int bought = 0;
    for (const auto& event : test::Recorder(app.Get_Engine()).Events())
        bought += event.Name == "Buy_Now_On_Store" ? 1 : 0;
    EXPECT_GE(bought, 2);
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 20);
    EXPECT_TRUE(Orv::Tutorial_Control->Tutorial_Complete);
    EXPECT_EQ(app.Get_Engine().Store().Get_Int("Tutorial_Complete"), 1);
}

}  // namespace
}  // namespace neon
