// End to end: every shipped level is played through the pointer by the bot, and a level played into a
// burst takes the failure path.
#include "app/Level_Bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/Game_Test_Fixture.h"
#include "core/Game_Control.h"
#include "core/Input_Control.h"
#include "core/Level_Control.h"
#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "core/Settings.h"
#include "crafting/Heater_Control.h"
#include "crafting/Player_Control.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"
#include "ui/Level_Failed_Screen_Control.h"
#include "ui/UI_Control.h"
#include "engine/services/Test_Files.h"

namespace neon {
namespace {

// Level_Bot::Play turns this step into its patience, 30 s / dt, so each wait for a level to start
// or end may last about 1800 frames before the report says Timed_Out.
constexpr float kDt = 1.0f / 60.0f;

struct Played : test::Game_Fixture {
    // The config fields have to be set before Test_Game::Boot runs, and they keep their values for
    // later boots in the same test.
    void Boot(int level, bool auto_bend = true) {
        config.Start_Level = level;
        config.Auto_Bend = auto_bend ? 1 : 0;  // wins over the remote setting when it arrives
        Test_Game::Boot();
    }
    void Until_Playing() {
        // Game_Control is dereferenced without a check, so a boot must come first. The wait gives
        // up after 600 frames, and a failed assertion here leaves only this helper, not the
        // calling test.
        Frames_Until([] { return Orv::Game_Control->Playing && Orv::Level_Control; }, 600);
        ASSERT_TRUE(Orv::Game_Control->Playing);
    }
    int Level_Count() { return static_cast<int>(Orv::Game_Control->Levels.size()); }
};

TEST_F(Played, TheBotCompletesEveryShippedLevelWithAutomaticBending) {
    // This first boot serves only to read the level list; each level then gets a boot of its own.
    Boot(0);
    const int levels = Level_Count();
    // An empty list would let the loop below pass without playing anything.
    ASSERT_GE(levels, 8);
    for (int k = 0; k < levels; ++k) {
        Boot(k);
        Until_Playing();
        // Each level really needs bending: its first tube starts well off its guide.
        Frames(2);
        // The ratio has to be read before Play, because the bot then bends this same tube towards
        // its guide.
        const float start = Orv::Player_Control->Active_Guide_Pipe->Get_Guide_Complete_Ratio();
        EXPECT_LT(start, Orv::Settings->Shape_Complete_Ratio) << "level " << k;
        const auto reports = Level_Bot::Play(*app, platform, kDt, 1, {});
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].Result, Level_Bot::e_Result::Completed) << reports[0].Line;
        EXPECT_GT(Orv::Game_Control->Coins, 0) << reports[0].Line;  // thresholds paid on the way
    }
}

TEST_F(Played, TheBotBendsEveryShippedLevelByHandWhenAutomaticBendingIsOff) {
    Boot(0);
    const int levels = Level_Count();
    for (int k = 0; k < levels; ++k) {
        Boot(k, /*auto_bend=*/false);
        Level_Bot::Options options;
        // The config switches the game's bending and this option switches the bot's method, so the
        // two must agree. Left on, the bot would only warm the bones and wait for them to turn by
        // themselves.
        options.Auto_Bend = false;
        const auto reports = Level_Bot::Play(*app, platform, kDt, 1, options);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].Result, Level_Bot::e_Result::Completed) << reports[0].Line;
        EXPECT_GE(Orv::Player_Control->Bend_Try, 1) << reports[0].Line;
    }
}

TEST_F(Played, TheBotPlaysEveryShippedLevelInOneRunAndEachSaleIsSaved) {
    Boot(0);
    const int levels = Level_Count();
    eng::Key_Value_Store& store = app->Get_Engine().Store();
    int coins = 0;
    Level_Bot::Options thrifty;  // so that every sale shows in the coins
    thrifty.Buy_Items = false;
    for (int k = 0; k < levels; ++k) {
        // The game is booted once for the whole loop, so each call picks up the level that the
        // previous sale led to.
        const auto reports = Level_Bot::Play(*app, platform, kDt, 1, thrifty);
        ASSERT_EQ(reports.size(), 1u);
        ASSERT_EQ(reports[0].Result, Level_Bot::e_Result::Completed) << reports[0].Line;
        // The space after the number keeps "level 1 " from matching a line for level 10.
        EXPECT_NE(reports[0].Line.find("level " + std::to_string(k) + " "), std::string::npos)
            << reports[0].Line;
        // Saved as the level index advanced: the next level, the coins with the sale in them.
        EXPECT_EQ(Orv::Game_Control->Current_Level_Index, k + 1);
        EXPECT_EQ(store.Get_Int(Game_Control::kLevel_Key), k + 1);
        EXPECT_GE(Orv::Game_Control->Coins, coins + 150) << reports[0].Line;  // at least the lowest offer
        EXPECT_EQ(store.Get_Int(Game_Control::kCoins_Key), Orv::Game_Control->Coins);
        coins = Orv::Game_Control->Coins;
    }
    // The list wraps: the first scene comes round again.
    const auto again = Level_Bot::Play(*app, platform, kDt, 1, {});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].Result, Level_Bot::e_Result::Completed) << again[0].Line;
    // Play returns once the index has moved on, and the scene name is still expected to be that of
    // the level just played.
    EXPECT_EQ(Orv::Game_Control->Current_Scene_Name, Orv::Game_Control->Levels[0]);
}

TEST_F(Played, ASecondRunOnTheSameSaveFileContinuesAtTheSavedLevelWithItsCoins) {
    const eng::testing::Temp_Folder folder{"bot-save"};
    const std::filesystem::path save = folder / "save.db";
    config.Save_Path = save.string();
    // Test_Game::Boot is called directly so that no Start_Level is set here and the saved index
    // can decide where the second run begins.
    ASSERT_NO_FATAL_FAILURE(Test_Game::Boot());
    ASSERT_EQ(Level_Bot::Play(*app, platform, kDt, 2, {}).size(), 2u);
    const int coins = Orv::Game_Control->Coins;
    // Two reports alone do not prove two wins, since a failed last level is reported too; the
    // index shows that both levels advanced.
    ASSERT_EQ(Orv::Game_Control->Current_Level_Index, 2);

    ASSERT_NO_FATAL_FAILURE(Test_Game::Boot());
    const auto reports = Level_Bot::Play(*app, platform, kDt, 1, {});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Line.rfind("level 2 ", 0), 0u) << reports[0].Line;
    EXPECT_NE(reports[0].Line.find(" completed "), std::string::npos) << reports[0].Line;
    // With the default options index 2 is a shopping level (2 % 3 == 2), so the coins must have
    // grown even after a shop visit.
    EXPECT_GT(Orv::Game_Control->Coins, coins);
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 3);
    // The app is a fixture member and would outlive the local folder, so it is closed before the
    // folder goes out of scope.
    app.reset();
}

// Holds the lit heater still over the middle of the tube until the glass bursts.
void Burst_The_Tube(Played& t) {
    Player_Control& player = *Orv::Player_Control;
    eng::Engine& engine = t.app->Get_Engine();
    eng::Camera* camera = eng::Camera::Main(engine);
    ASSERT_NE(camera, nullptr);
    Heater_Control* heater = nullptr;
    for (Heater_Control* h : Orv::Game_Control->Heaters_Root->Get_Components_In_Children<Heater_Control>())
        if (h->State == Unlockabe_Item::e_Item_State::In_Use)
            heater = h;
    ASSERT_NE(heater, nullptr);
    const eng::Vec3 at = camera->World_To_Screen(heater->Object().Position());
    t.platform.Pointer_Down({at.x, at.y});
    // The press needs a frame to reach the game before the heater counts as selected and can be
    // dragged.
    t.Frames(1);
    ASSERT_TRUE(player.Heater_Selected);
    ProceduralCylinder* tube = player.Active_Pipe_Control->Get_Component<ProceduralCylinder>();
    // The heat point sits away from the heater's origin. Subtracting this offset from the bone's
    // position brings the flame, not the origin, onto the bone: for a bone at x = 2 and an offset
    // of 0.5, the origin goes to 1.5.
    const eng::Vec3 offset = heater->Heat_Point->Position() - heater->Object().Position();
    const eng::Vec3 to = camera->World_To_Screen(tube->Get_Bone_Position(tube->Bone_Count / 2) - offset);
    // The drag is given as a difference from the pressed point, not as a screen position. The
    // pointer stays down afterwards, so callers must lift it.
    t.platform.Pointer_Drag({to.x - at.x, to.y - at.y});
    t.Frames(4 * 60);  // continuous heat bursts a bone after about 2.6 s
}

TEST_F(Played, ABurstFailsTheLevelAndRetryReloadsIt) {
    Boot(1, /*auto_bend=*/false);
    Until_Playing();
    const std::string scene = Orv::Game_Control->Current_Scene_Name;
    Burst_The_Tube(*this);
    EXPECT_FALSE(Orv::Game_Control->Playing);
    EXPECT_FALSE(Orv::Input_Control->Input_Enabled);
    // The pointer is still down at this point, so the failure itself must have released the
    // heater.
    EXPECT_FALSE(Orv::Player_Control->Heater_Selected);  // the heater went back to rest
    // This reference is used again after the retry, so the screen object has to survive the level
    // reload.
    eng::Scene_Object& failed = Orv::UI_Control->Level_Failed_Screen_Control->Object();
    ASSERT_TRUE(failed.Active_In_Hierarchy());
    platform.Pointer_Up({0, 0});
    // At 60 frames a second 1.25 s is 75 frames, which leaves five to spare.
    Frames(80);  // the buttons appear after 1.25 s
    Orv::UI_Control->Level_Failed_Screen_Control->Retry_Clicked();
    Until_Playing();
    EXPECT_EQ(Orv::Game_Control->Current_Scene_Name, scene);
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 1);
    EXPECT_TRUE(Orv::Input_Control->Input_Enabled);
    EXPECT_FALSE(failed.Active_In_Hierarchy());
}

TEST_F(Played, SkipAfterABurstCompletesTheTubeAndMovesOn) {
    Boot(0);
    const auto& levels = Orv::Game_Control->Levels;
    // The level is found by scene name, so reordering the list does not break the test. The index
    // is worked out before the next boot, as the list belongs to the running game.
    const int heart = static_cast<int>(std::find(levels.begin(), levels.end(), "level_06") - levels.begin());
    Boot(heart, /*auto_bend=*/false);  // two tubes
    Until_Playing();
    Burst_The_Tube(*this);
    platform.Pointer_Up({0, 0});
    Frames(80);
    Orv::UI_Control->Level_Failed_Screen_Control->Skip_Clicked();
    // No frame runs between the skip and these checks, so play and input must resume within the
    // call itself.
    EXPECT_TRUE(Orv::Game_Control->Playing);
    EXPECT_TRUE(Orv::Input_Control->Input_Enabled);
    Frames(10);  // the advance acts 0.1 s later
    // Index 1 is the second tube, which is why the test needs a level with more than one.
    EXPECT_EQ(Orv::Player_Control->Active_Pipe_Index, 1);
    EXPECT_EQ(Orv::Player_Control->Game_Mode, Player_Control::e_Game_Mode::Bending);
}

}  // namespace
}  // namespace neon
