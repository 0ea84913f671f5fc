/*
 * Checks the exact records that Analytics_Control leaves in the engine's recorder. One test covers
 * the padding of the level index without an engine. The other boots the game, waits for a level to
 * link, then runs a table of operations and compares what each one added with the expected
 * channel, name and parameters. Expected values are written out as literals or built from the
 * current scene name, so a changed string or a swapped order shows up as a failure.
 */
#include "monetization/Analytics_Control.h"

#include <gtest/gtest.h>

#include "core/Game_Control.h"
#include "crafting/Player_Control.h"
#include "monetization/Monetization_Test_Fixture.h"

namespace neon::test {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

struct Analytics : Monetization_Fixture {
    // Dereferences the global directly, so the component must exist before a case calls this.
    Analytics_Control& Sent() { return *Orv::Analytics_Control; }
    // The events recorded since `from`, as "channel name" and their parameters.
    std::vector<std::pair<std::string, Params>> Since(size_t from) {
        // Copies the records out as plain pairs, which lets one EXPECT_EQ check their number,
        // order and contents together. Time is left out and is checked separately.
        std::vector<std::pair<std::string, Params>> out;
        const auto& events = Recorder(Engine()).Events();
        for (size_t i = from; i < events.size(); ++i)
            out.emplace_back(events[i].Channel + " " + events[i].Name, events[i].Parameters);
        return out;
    }
    size_t Count() { return Recorder(Engine()).Events().size(); }
};

// 1234 shows that the width pads short numbers but does not cut long ones.
TEST(Analytics_Level_Index, HasAtLeastThreeDigits) {
    EXPECT_EQ(Analytics_Control::Level_Index_Str(0), "Level000");
    EXPECT_EQ(Analytics_Control::Level_Index_Str(9), "Level009");
    EXPECT_EQ(Analytics_Control::Level_Index_Str(12), "Level012");
    EXPECT_EQ(Analytics_Control::Level_Index_Str(1234), "Level1234");
}

TEST_F(Analytics, EveryOperationSendsItsNamedEventThenItsSdkEvent) {
    Boot_Ready();
    // The player links some frames after boot, so frames are run until it appears. The limit of
    // 600 makes a level that never links fail at the assertion below instead of hanging the test.
    for (int i = 0; i < 600 && !Orv::Game_Control->Player_Control; ++i) Frames(1);
    ASSERT_TRUE(Orv::Game_Control->Player_Control);
    Orv::Game_Control->Current_Level_Index = 12;  // wrapped past the list: the name repeats
    // The name is copied once, so all expectations share one value; id is the joined form used by
    // progression and design events.
    const std::string level = "Level012", name = Orv::Game_Control->Current_Scene_Name,
                      id = level + "_" + name;
    // Level_Name also returns an empty string when there is no game, so an empty name here would
    // make the comparisons prove little.
    ASSERT_FALSE(name.empty());

    struct Case {
        std::function<void()> Send;
        std::vector<std::pair<std::string, Params>> Expected;
    };
    // Parameters are vectors, so their order is part of the expectation. "Bending" and "3" are the
    // mode and level list expected after boot; 3 differs from the fallback of 1, which shows that
    // the value really comes from the game.
    const Params section = {
        {"level", level}, {"level_name", name}, {"section", "Bending"}, {"progression", "3"}};
    const Params no_section = {{"level", level}, {"level_name", name}, {"progression", "3"}};
    const Params sdk_section = {{"progression_1", id}, {"progression_2", "Bending"}};
    const Params item = {{"item", "Lamp"}, {"progression", "3"}};
    const Params interstitial = {
        {"ad_type", "interstitial"}, {"ad_sdk_name", "AdMob"}, {"placement", "General"}};
    const Params rewarded = {
        {"ad_type", "rewarded_video"}, {"ad_sdk_name", "AdMob"}, {"placement", "General"}};
    // The lambdas capture by reference and run within this test body, while the locals are still
    // alive.
    const Case cases[] = {
        {[&] { Sent().Send_Level_Section_Start(); },
         {{"event level_started", section}, {"progression start", sdk_section}}},
        {[&] { Sent().Send_Level_Section_Complete(); },
         {{"event level_complete", section}, {"progression complete", sdk_section}}},
        {[&] { Sent().Send_Level_Fail(); },
         {{"event level_failed", section}, {"progression fail", sdk_section}}},
        {[&] { Sent().Send_Level_Skip(); },
         {{"event level_skipped", no_section}, {"design Level_Skip:" + id, {}}}},
        {[&] { Sent().Send_Undo(); },
         {{"event undo_clicked", {{"level", level}, {"level_name", name}, {"section", "Bending"}}},
          {"design Undo:" + id, {}}}},
        {[&] { Sent().Send_Best_Offer_Clicked(); },
         {{"event best_offer_clicked", no_section}, {"design Best_Offer:" + id, {}}}},
        {[&] { Sent().Send_Sell_It_Clicked(); },
         {{"event sell_it_clicked", no_section}, {"design Sell_It:" + id, {}}}},
        {[&] { Sent().Send_Watch_Ads_Clicked_On_Unlock_Screen("Lamp"); },
         {{"event Watch_Ads_On_Unlock", item}, {"design Watch_Ads_On_Unlock:Lamp", {}}}},
        {[&] { Sent().Send_Skip_Clicked_On_Unlock_Screen("Lamp"); },
         {{"event Skip_On_Unlock", item}, {"design Skip_On_Unlock:Lamp", {}}}},
        {[&] { Sent().Send_Buy_Now_Clicked_On_Unlock_Screen("Lamp"); },
         {{"event Buy_Now_On_Unlock", item}, {"design Buy_Now_On_Unlock:Lamp", {}}}},
        {[&] { Sent().Send_Watch_Ads_Clicked_On_Store("Lamp"); },
         {{"event Watch_Ads_On_Store", item}, {"design Watch_Ads_On_Store:Lamp", {}}}},
        {[&] { Sent().Send_Watch_Ads_Clicked_On_Gameplay("Lamp"); },
         {{"event Watch_Ads_On_Gameplay", item}, {"design Watch_Ads_On_Gameplay:Lamp", {}}}},
        {[&] { Sent().Send_Buy_Now_Clicked_On_Store("Lamp"); },
         {{"event Buy_Now_On_Store", item}, {"design Buy_Now_On_Store:Lamp", {}}}},
        {[&] { Sent().Send_Interstitial_Ad_Show(); },
         {{"event Interstitial_Ad_Show", {}}, {"ad show", interstitial}}},
        {[&] { Sent().Send_Rewarded_Ad_Show(); }, {{"event Rewarded_Ad_Show", {}}, {"ad show", rewarded}}},
        {[&] { Sent().Send_Rewarded_Ad_Watched(); },
         {{"event Rewarded_Ad_Watched", {}}, {"ad reward_received", rewarded}}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Adds the index of the case to a failure message, since all cases share one EXPECT_EQ.
        SCOPED_TRACE(i);
        // The count is taken just before the call, so records from booting and earlier cases are
        // left out.
        const size_t from = Count();
        cases[i].Send();
        EXPECT_EQ(Since(from), cases[i].Expected);
    }
    const auto& last = Recorder(Engine()).Events().back();
    // No frame runs after the last case, so its record must carry the engine's current real time.
    EXPECT_DOUBLE_EQ(last.Time, Engine().Get_Time().Real_Time);
}

}  // namespace
}  // namespace neon::test
