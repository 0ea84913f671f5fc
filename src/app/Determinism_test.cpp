// Determinism: the bot's play of a level with a fixed seed gives the same state hash every time, in
// one process and in two, and the same outcome at 30 and at 60 frames per second.
#include <gtest/gtest.h>

#include "app/Game_Test_Fixture.h"
#include "app/Level_Bot.h"
#include "app/Test_Programs.h"
#include "app/State_Hash.h"
#include "core/Game_Control.h"
#include "core/Orv.h"

namespace neon {
namespace {

const std::string kContent = test::Shipped_Content().string();

struct Outcome {
    std::string Hash;
    Level_Bot::e_Result Result = Level_Bot::e_Result::Playing;
    int Coins = 0;
    int Level_Index = 0;
};

Outcome Play_Level(int level, float dt, uint64_t seed = 7) {
    test::Test_Game game;
    game.config.Start_Level = level;
    game.config.Seed = seed;
    Outcome out;
    game.Boot();
    if (::testing::Test::HasFatalFailure())
        return out;
    const auto reports = Level_Bot::Play(*game.app, game.platform, dt, 1, Level_Bot::Options{});
    if (!reports.empty())
        out.Result = reports.front().Result;
    out.Hash = State_Hash::Hex(State_Hash::Of(*game.app));
    out.Coins = Orv::Game_Control->Coins;
    out.Level_Index = Orv::Game_Control->Current_Level_Index;
    return out;
}

int Shipped_Levels() {
    test::Test_Game game;
    game.Boot();
    if (::testing::Test::HasFatalFailure())
        return 0;
    return static_cast<int>(Orv::Game_Control->Levels.size());
}

// The state each shipped level ends in when the bot plays it with seed 7 at 60 frames a second.
// A change to a rule, a level or the bot moves these on purpose: print the new ones with
//   for k in $(seq 0 23); do build/bin/neon-sim --save :memory: --seed 7 --level $k --bot 1 --hash; done
// and check that the change was meant to move exactly those levels.
const char* const kPinned_Hashes[] = {
    "1008ac9f2e8871ee",  // level 0
    "0cc62fe5d6cc436e",  // level 1
    "c9a23a9bab8dd118",  // level 2
    "5d2c0d2e81e91a44",  // level 3
    "091f931db4504ed6",  // level 4
    "0e09a85d98c9f722",  // level 5
    "3982794b7081116d",  // level 6
    "a7da6e4a574b2253",  // level 7
    "d3b19e0148fc4e57",  // level 8
    "83d73c103f5619b5",  // level 9
    "d0ba0c2cf35de676",  // level 10
    "e23bbd16822fe3ce",  // level 11
    "1f600084ea7b0b28",  // level 12
    "969e153efed70ed0",  // level 13
    "04b3c094b9a7878e",  // level 14
    "ee3a25aac843713e",  // level 15
    "40c19a58baa6d2e6",  // level 16
    "09557e667798f835",  // level 17
    "6624d9e163c21c9f",  // level 18
    "074da26285a884c5",  // level 19
    "249ad6029465d287",  // level 20
    "7f41149e86f18b4f",  // level 21
    "d701596b847b606f",  // level 22
    "a35993df8783a9c5",  // level 23
};

// Each level is played twice in this process: a second run that differs from the first is a
// determinism fault; a first run that differs from the pin is a change of outcome.
TEST(Determinism, EveryShippedLevelEndsInItsPinnedStateEachTime) {
    const int levels = Shipped_Levels();
    ASSERT_EQ(levels, static_cast<int>(std::size(kPinned_Hashes)))
        << "a level was added or removed: pin its hash";
    for (int k = 0; k < levels; ++k) {
        const Outcome first = Play_Level(k, 1.0f / 60.0f);
        const Outcome second = Play_Level(k, 1.0f / 60.0f);
        EXPECT_EQ(first.Result, Level_Bot::e_Result::Completed) << "level " << k;
        EXPECT_EQ(first.Hash, second.Hash) << "level " << k << " played twice";
        EXPECT_EQ(first.Hash, kPinned_Hashes[k]) << "level " << k;
    }
}

TEST(Determinism, AnotherProcessReachesTheSameHash) {
    const Outcome here = Play_Level(3, 1.0f / 60.0f);
    const std::string command = std::string(NEON_BIN_DIR) + "/neon-sim --content " + kContent +
                                " --save :memory: --seed 7 --level 3 --bot 1 --hash 2>/dev/null";
    const test::Program_Result run = test::Run_Command(command);
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("hash: " + here.Hash), std::string::npos) << run.Output;
}

TEST(Determinism, ThirtyAndSixtyFramesASecondReachTheSameOutcome) {
    for (int k : {0, 4}) {
        const Outcome at60 = Play_Level(k, 1.0f / 60.0f);
        const Outcome at30 = Play_Level(k, 1.0f / 30.0f);
        EXPECT_EQ(at60.Result, Level_Bot::e_Result::Completed) << "level " << k;
        EXPECT_EQ(at30.Result, at60.Result) << "level " << k;
        EXPECT_EQ(at30.Coins, at60.Coins) << "level " << k;
        EXPECT_EQ(at30.Level_Index, at60.Level_Index) << "level " << k;
    }
}

}  // namespace
}  // namespace neon
