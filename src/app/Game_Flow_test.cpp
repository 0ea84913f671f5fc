// The level flow end to end on the real main scene: start-up, level loads and unloads, saving, retry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/Game_Test_Fixture.h"
#include "backends/headless/Headless_Platform.h"
#include "core/Game_Control.h"
#include "core/Input_Control.h"
#include "core/Level_Control.h"
#include "core/Level_List.h"
#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "core/Tutorial_Control.h"
#include "engine/physics/Sphere_Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Field_Traits.h"
#include "items/Upgrade_Screen_Control.h"
#include "engine/services/Memory_Key_Value_Store.h"
#include "engine/services/Sqlite_Key_Value_Store.h"
#include "engine/services/Test_Files.h"
#include "ui/Loading_Screen_Control.h"
#include "ui/UI_Control.h"
#include "core/Save_Guard.h"
#include "engine/ui/Text_Label.h"
#include "ui/Message_Popup_Control.h"

namespace neon {
namespace {

namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 60.0f;

struct Flow : test::Game_Fixture {
    eng::Memory_Key_Value_Store* store = nullptr;
    std::vector<std::string> loads;  // scene names in the order they finished loading

    // Starts the game on `content` with a save store prepared by `prepare`; nothing has ticked yet.
    void Boot(const fs::path& content = test::Shipped_Content(),
              const std::function<void(eng::Memory_Key_Value_Store&)>& prepare = {}, int start_level = -1) {
        config.Content_Root = content;
        config.Start_Level = start_level;
        store = Boot_With_Store();
        if (store && prepare)
            prepare(*store);
    }
    // Starts the game with `config` as it stands, over the save store the app opens itself.
    void Boot_Own_Store() { Test_Game::Boot(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
            // By handle: a new level's controller may reuse the old one's address.
            if (Orv::Game_Control && Orv::Level_Control && !(linked_ == Orv::Level_Control->Get_Handle())) {
                linked_ = Orv::Level_Control->Get_Handle();
                loads.push_back(Orv::Game_Control->Current_Scene_Name);
            }
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    size_t Level_Scene_Count() { return Engine().Scenes().Scenes().size() - 1; }
    // Finishes the current level as the level end does once the auction and unlocks are over.
    void Win_Level() { Orv::Main_Game_Control->Achievement_Unlock_Show_Complete(false); }

private:
    eng::Handle linked_;
};

TEST_F(Flow, FirstStartLoadsTheLevelDirectlyAndStartsPlay) {
    Boot();
    Frames(1);  // Start: save read, loading screen shown, load delayed by the fade
    EXPECT_TRUE(Orv::Main_Game_Control->Level_Starting);
    EXPECT_TRUE(Logged("Game data invalid!"));  // an empty save has no version
    EXPECT_EQ(Level_Scene_Count(), 0u);
    Seconds(0.25f);  // the fade has finished: the scene is requested and built on the next frame
    Frames(2);
    ASSERT_NE(Orv::Level_Control, nullptr);
    EXPECT_EQ(Orv::Game_Control->Current_Scene_Name, "level_01");
    EXPECT_FALSE(Orv::Main_Game_Control->Level_Starting);
    EXPECT_TRUE(Orv::Game_Control->Playing);
    EXPECT_TRUE(Orv::Input_Control->Input_Enabled);
    EXPECT_EQ(Level_Scene_Count(), 1u);
    // The loading screen fades out over twice its fade-in time.
    Seconds(0.25f);
    EXPECT_GT(Orv::UI_Control->Loading_Screen->Alpha(), 0.0f);
    Seconds(0.3f);
    EXPECT_EQ(Orv::UI_Control->Loading_Screen->Alpha(), 0.0f);
}

TEST_F(Flow, LaterStartsUnloadThePreviousLevelAfterASecondFade) {
    Boot();
    Seconds(1.0f);
    ASSERT_EQ(loads, std::vector<std::string>{"level_01"});
    Win_Level();
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 1);
    EXPECT_TRUE(Logged("Game Data Saved!"));
    EXPECT_EQ(store->Get_Int("Current_Level_Index"), 1);
    EXPECT_EQ(store->Get_Int("Save_Data_Version"), 4);
    // 0.75 s of home view, 0.25 s of fade, then the unload routine's own 0.25 s fade.
    Seconds(0.74f);
    EXPECT_FALSE(Orv::Main_Game_Control->Level_Starting);
    Seconds(0.27f);
    EXPECT_TRUE(Orv::Main_Game_Control->Level_Starting);
    Seconds(0.25f);
    EXPECT_FALSE(Orv::Input_Control->Input_Enabled);  // preparing: input off while the old level goes
    EXPECT_EQ(loads.size(), 1u);
    Seconds(0.3f);
    EXPECT_EQ(loads, (std::vector<std::string>{"level_01", "level_02"}));
    EXPECT_EQ(Level_Scene_Count(), 1u);  // the old scene is gone
    EXPECT_TRUE(Orv::Input_Control->Input_Enabled);
}

TEST_F(Flow, AStartDuringAStartIsIgnored) {
    Boot();
    Frames(1);
    Orv::Main_Game_Control->Start_Level();
    Orv::Main_Game_Control->Start_Level();
    Seconds(1.0f);
    EXPECT_EQ(loads, std::vector<std::string>{"level_01"});
    EXPECT_EQ(Level_Scene_Count(), 1u);
}

TEST_F(Flow, RetryReloadsTheSameSceneWithoutChangingTheIndex) {
    Boot();
    Seconds(1.0f);
    Orv::Game_Control->Level_Failed();
    EXPECT_FALSE(Orv::Input_Control->Input_Enabled);
    EXPECT_FALSE(Orv::Game_Control->Playing);
    Orv::Main_Game_Control->On_Retry_Level_Clicked_in_Level_Failed_Screen();
    Seconds(0.2f);
    EXPECT_FALSE(Orv::Input_Control->Input_Enabled);  // stays off until the level is ready again
    Seconds(0.3f);
    EXPECT_EQ(loads, (std::vector<std::string>{"level_01", "level_01"}));
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 0);
    EXPECT_TRUE(Orv::Input_Control->Input_Enabled);
    Frames(2);
    EXPECT_EQ(Level_Scene_Count(), 1u);
}

TEST_F(Flow, TheLevelIndexWrapsOverTheListAndKeepsCounting) {
    Boot();
    Seconds(1.5f);  // the remote settings have chosen the level list (its first scene is the one loaded)
    const std::vector<std::string> levels = Orv::Game_Control->Levels;
    const int n = static_cast<int>(levels.size());
    for (int i = 0; i < n + 1; ++i) {
        Win_Level();
        Seconds(2.0f);
    }
    std::vector<std::string> expected = levels;
    expected.push_back(levels[0]);
    expected.push_back(levels[1]);
    EXPECT_EQ(loads, expected);
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, n + 1);
    EXPECT_EQ(Orv::Game_Control->Get_Real_Level_Index(n + 2), 2);
}

TEST_F(Flow, ASavedGameOfThisVersionIsReadAndTheEditorIndexWins) {
    auto saved = [](eng::Memory_Key_Value_Store& s) {
        s.Save({{"Coins", 120},
                {"Current_Level_Index", 2},
                {"Store_Items_Data", "Plants>4\\Cactus>3"},
                {"Notification_Data", "Plants_Badge>1\\Lamps_Badge>0"},
                {"Save_Data_Version", 4}});
    };
    Boot(fs::path(NEON_SOURCE_DIR) / "content", saved);
    Frames(1);
    EXPECT_TRUE(Logged("Game Data Loaded!"));
    EXPECT_EQ(Orv::Game_Control->Coins, 120);
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 2);
    Seconds(1.0f);
    EXPECT_EQ(loads,
              std::vector<std::string>{Orv::Game_Control->Level_Lists[0]->List[2]});  // the editor's list
    // The saved items and badges were applied, and are written back with the rest.
    Orv::Game_Control->Save_Game_Data();
    const std::string items = store->Get_String("Store_Items_Data");
    EXPECT_NE(items.find("Plants>4"), std::string::npos) << items;
    EXPECT_NE(items.find("Cactus>3"), std::string::npos) << items;
    const std::string badges = store->Get_String("Notification_Data");
    EXPECT_NE(badges.find("Plants_Badge>1"), std::string::npos) << badges;
    EXPECT_NE(badges.find("Lamps_Badge>0"), std::string::npos) << badges;

    Boot(fs::path(NEON_SOURCE_DIR) / "content", saved, /*start_level=*/1);
    Frames(1);
    EXPECT_EQ(Orv::Game_Control->Coins, 120);              // coins are read ...
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 1);  // ... the saved index is not

    Boot(fs::path(NEON_SOURCE_DIR) / "content", saved, /*start_level=*/0);
    Frames(1);
    EXPECT_EQ(Orv::Game_Control->Coins, 120);
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 0);  // the runner's --level 0 wins too
}

// Values no rule of the game makes, from a crafted save or a long game: never wrapped.
TEST_F(Flow, CoinsAndTheLevelIndexSaturateInsteadOfWrapping) {
    Boot(fs::path(NEON_SOURCE_DIR) / "content", [](eng::Memory_Key_Value_Store& s) {
        s.Save({{"Coins", std::numeric_limits<int>::max() - 5},
                {"Current_Level_Index", std::numeric_limits<int>::max()},
                {"Save_Data_Version", 4}});
    });
    Frames(1);
    Orv::Game_Control->Earn_Coins(100);
    EXPECT_EQ(Orv::Game_Control->Coins, std::numeric_limits<int>::max());
    Orv::Game_Control->Finish_Current_Level();
    EXPECT_EQ(store->Get_Int("Current_Level_Index"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->Get_Int("Coins"), std::numeric_limits<int>::max());

    Boot(fs::path(NEON_SOURCE_DIR) / "content", [](eng::Memory_Key_Value_Store& s) {
        s.Save({{"Coins", -50}, {"Current_Level_Index", -3}, {"Save_Data_Version", 4}});
    });
    Frames(1);
    EXPECT_EQ(Orv::Game_Control->Coins, 0);
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 0);
}

// Ignored whole, and kept aside rather than overwritten by the next save: a newer game's
// progress must survive a run of this one.
TEST_F(Flow, ASavedGameOfAnotherVersionIsIgnoredWholeAndKeptAsideBeforeTheNextSave) {
    Boot(fs::path(NEON_SOURCE_DIR) / "content", [](eng::Memory_Key_Value_Store& s) {
        s.Save({{"Coins", 999}, {"Current_Level_Index", 7}, {"Save_Data_Version", 5}});
    });
    Seconds(1.0f);
    EXPECT_TRUE(Logged("Game data invalid!"));
    EXPECT_FALSE(Logged("Game Data Loaded!"));
    EXPECT_TRUE(
        Logged("Saved game could not be used (saved game has version 5, not 4); it was dropped and a "
               "new save was started"));
    EXPECT_EQ(Orv::Game_Control->Coins, 0);
    ASSERT_EQ(store->Kept_Aside().count("Coins"), 1u);
    EXPECT_EQ(std::get<int>(store->Kept_Aside().at("Coins")), 999);  // not erased
    EXPECT_FALSE(store->Has_Key("Coins"));
    const int saves = store->Save_Count();
    Win_Level();
    EXPECT_EQ(store->Save_Count(), saves + 1);  // all five keys in one transaction
    EXPECT_EQ(store->Get_Int("Coins"), 0);
    EXPECT_EQ(store->Get_Int("Current_Level_Index"), 1);
    EXPECT_EQ(store->Get_Int("Save_Data_Version"), 4);
    EXPECT_TRUE(store->Has_Key("Store_Items_Data"));
    EXPECT_TRUE(store->Has_Key("Notification_Data"));
}

TEST_F(Flow, ASaveStartedAfreshKeepsTheTutorialsFlags) {
    // The flags were read when the tutorial woke, from the file that is then kept aside.
    Boot(fs::path(NEON_SOURCE_DIR) / "content", [](eng::Memory_Key_Value_Store& s) {
        s.Save({{"Coins", 999},
                {"Save_Data_Version", 3},
                {"Tutorial_Complete", 1},
                {"Store_Menu_Tutorial_Complete", 1}});
    });
    Orv::Tutorial_Control->Tutorial_Complete = true;
    Orv::Tutorial_Control->Store_Menu_Tutorial_Complete = true;
    Frames(1);
    ASSERT_FALSE(store->Has_Key("Coins"));  // the saved game went aside
    EXPECT_EQ(store->Get_Int("Tutorial_Complete"), 1);
    EXPECT_EQ(store->Get_Int("Store_Menu_Tutorial_Complete"), 1);
}

TEST_F(Flow, SetLevelListAlwaysSelectsTheThirdList) {
    for (int progression : {1, 2, 3}) {
        Boot();
        Orv::Game_Control->Levels = {"level_02"};
        Orv::Game_Control->Set_Level_List(progression);
        EXPECT_EQ(Orv::Game_Control->Current_Level_List_Index, 3);
        EXPECT_EQ(Orv::Game_Control->Levels, Orv::Game_Control->Level_Lists[2]->List);
    }
}

TEST_F(Flow, OutsidePlayAPressOnAnUpgradeSpotOpensItsStoreMenu) {
    Boot();
    Seconds(1.0f);
    eng::Scene_Object* spot = Orv::Game_Control->Heaters_Root->Find("Upgrade_Button");
    ASSERT_NE(spot, nullptr);
    spot->Set_Active(true);
    spot->Set_Position({0.0f, 1.5f, 0.0f});
    spot->Add_Component<eng::Sphere_Collider>().Radius = 0.5f;
    const eng::Vec3 at = eng::Camera::Main(Engine())->World_To_Screen(spot->Position());
    eng::Scene_Object* menu = Orv::UI_Control->Upgrade_Screen_Control->Store_Menu.Get();
    ASSERT_NE(menu, nullptr);
    Orv::Input_Control->On_Pointer_Down({at.x, at.y});  // during play the press goes to the level
    EXPECT_FALSE(menu->Active_In_Hierarchy());
    Orv::Game_Control->Playing = false;
    Orv::Input_Control->On_Pointer_Down({at.x + 400.0f, at.y});  // misses
    EXPECT_FALSE(menu->Active_In_Hierarchy());
    Orv::Input_Control->On_Pointer_Down({at.x, at.y});
    EXPECT_TRUE(menu->Active_In_Hierarchy());
}

struct Paint_Listener : eng::Component {
    ENG_COMPONENT(Paint_Listener)
    int Calls = 0;
    std::function<void()> During;
    void Painted() {
        ++Calls;
        if (During)
            During();
    }
    void Other() { ++Calls; }
};
void Paint_Listener::Describe(eng::Field_List<Paint_Listener>&) {}
ENG_REGISTER_COMPONENT(Paint_Listener);

TEST_F(Flow, PaintStageListenersAreCalledOnceInOrderThenForgotten) {
    Boot();
    Game_Control& game = *Orv::Game_Control;
    auto& a = Engine().Create_Object("a").Add_Component<Paint_Listener>();
    auto& b = Engine().Create_Object("b").Add_Component<Paint_Listener>();
    auto& gone = Engine().Create_Object("gone").Add_Component<Paint_Listener>();
    game.Listen_On_Paint_Mode_Completed(Game_Callback::Make(a, &Paint_Listener::Painted));
    game.Listen_On_Paint_Mode_Completed(Game_Callback::Make(a, &Paint_Listener::Painted));  // refused
    game.Listen_On_Paint_Mode_Completed(Game_Callback::Make(a, &Paint_Listener::Other));    // another call
    game.Listen_On_Paint_Mode_Completed(Game_Callback::Make(gone, &Paint_Listener::Painted));
    // A listener added during the pass is called in the same pass.
    a.During = [&] { game.Listen_On_Paint_Mode_Completed(Game_Callback::Make(b, &Paint_Listener::Painted)); };
    Engine().Destroy_Now(gone.Object());
    game.Paint_Mode_Completed();
    EXPECT_EQ(a.Calls, 2);
    EXPECT_EQ(b.Calls, 1);
    EXPECT_TRUE(game.On_Paint_Mode_Completed_Listeners.empty());
    game.Paint_Mode_Completed();
    EXPECT_EQ(a.Calls, 2);
}

TEST_F(Flow, CoinsAreSpentOnlyWhenOwned) {
    Boot();
    Frames(1);
    Game_Control& game = *Orv::Game_Control;
    game.Earn_Coins(100);
    EXPECT_FALSE(game.Spend_Coins(150));
    EXPECT_EQ(game.Coins, 100);
    EXPECT_TRUE(game.Spend_Coins(60));
    EXPECT_EQ(game.Coins, 40);
    // The offer form grants the missing price for a video and then retries the purchase.
    bool bought = false;
    EXPECT_FALSE(game.Spend_Coins(90, [&] { bought = game.Spend_Coins(90); }));
    Orv::Main_Game_Control->RV_Completed_For_Coins();
    EXPECT_TRUE(bought);
    EXPECT_EQ(game.Coins, 40);
}

// A throwaway content folder: the real main scene with its prefabs plus level files written by the test.
struct Bad_Content : Flow {
    const eng::testing::Temp_Folder folder{"flow"};
    const fs::path dir = folder.Path();
    void SetUp() override {
        fs::create_directories(dir / "scenes");
        fs::copy_file(fs::path(NEON_SOURCE_DIR) / "content/scenes/main.json", dir / "scenes/main.json");
        // The main scene's tools are prefabs with named materials.
        for (const char* shared : {"prefabs", "materials"})
            if (fs::exists(fs::path(NEON_SOURCE_DIR) / "content" / shared))
                fs::copy(fs::path(NEON_SOURCE_DIR) / "content" / shared, dir / shared,
                         fs::copy_options::recursive);
    }
    void Write(const std::string& scene, const std::string& text) {
        std::ofstream(dir / "scenes" / (scene + ".json")) << text;
    }
    void Boot_With_Levels(std::vector<std::string> levels) {
        Boot(dir);
        Orv::Game_Control->Levels = std::move(levels);
    }
};

TEST_F(Bad_Content, ASceneWithoutLevelControlIsLoggedAndTheLevelNeverBecomesReady) {
    Write("odd", R"({"objects": [{"name": "Something_Else"}]})");
    Boot_With_Levels({"odd"});
    Seconds(1.0f);
    EXPECT_TRUE(Logged("Cannot link to level scene!"));
    EXPECT_TRUE(Orv::Main_Game_Control->Level_Starting);
    EXPECT_FALSE(Orv::Game_Control->Playing);
    Orv::Main_Game_Control->Start_Level();  // ignored while the start is stuck
    Seconds(1.0f);
    EXPECT_EQ(Engine().Log().Count("Cannot link to level scene!"), 1u);
}

TEST_F(Bad_Content, AMissingOrMalformedSceneIsLoggedWithoutCrashing) {
    Write("broken", R"({"objects": [{"name": "Level_Control", "components": [{"type": "Level_Control",)");
    for (const char* level : {"missing", "broken", "../outside"}) {
        Boot_With_Levels({level});
        Seconds(1.0f);
        EXPECT_EQ(Orv::Level_Control, nullptr) << level;
        bool reported = false;
        for (const auto& line : Engine().Log().Lines())
            reported = reported || line.Text.rfind("Scene load failed: ", 0) == 0;
        EXPECT_TRUE(reported) << level;
        EXPECT_EQ(Level_Scene_Count(), 0u);
    }
}

// Never overwritten: kept aside byte for byte, the player told once when play starts, and the
// game saves into a fresh file from then on.
TEST_F(Bad_Content, AnUnreadableSaveIsKeptAsideAndTheGameSavesAfresh) {
    const fs::path save = dir / "save.db";
    const std::string garbage = "this is not a database, and it is somebody's saved game";
    std::ofstream(save) << garbage;
    config.Save_Path = save.string();
    ASSERT_NO_FATAL_FAILURE(Boot_Own_Store());
    Seconds(1.0f);
    EXPECT_TRUE(Orv::Game_Control->Playing);  // the game carries on from the initial values
    std::string kept;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("save.db.corrupt-", 0) == 0)
            kept = e.path().string();
    ASSERT_FALSE(kept.empty());
    std::ifstream in(kept);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), garbage);
    size_t reported = 0;
    for (const auto& line : Engine().Log().Lines())
        reported += line.Text.rfind("Saved game could not be used (", 0) == 0 &&
                    line.Text.find("it was kept as " + kept) != std::string::npos;
    EXPECT_EQ(reported, 1u);
    const auto* popup = Orv::UI_Control->Message_Popup_Control.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Object().Active_In_Hierarchy());
    ASSERT_TRUE(popup->Message_Text);
    EXPECT_EQ(popup->Message_Text->Text, Save_Guard::kNotice);

    Win_Level();
    EXPECT_TRUE(Logged("Game Data Saved!"));
    eng::Sqlite_Key_Value_Store reopened(save.string());
    EXPECT_TRUE(reopened.Is_Healthy()) << reopened.Problem();
    EXPECT_EQ(reopened.Get_Int("Current_Level_Index"), 1);
}

// Without a save path the store is the platform's own, in the folder the app names for itself.
TEST_F(Bad_Content, WithoutASavePathTheGameSavesInTheAppsOwnFolder) {
    config.App.Data_Folder = (dir / "data").string();
    config.Save_Path = "";
    ASSERT_NO_FATAL_FAILURE(Boot_Own_Store());
    EXPECT_TRUE(Logged("Save file: " + (dir / "data" / "save.db").string()));
    Seconds(1.0f);
    Win_Level();
    eng::Sqlite_Key_Value_Store reopened((dir / "data" / "save.db").string());
    EXPECT_TRUE(reopened.Is_Healthy()) << reopened.Problem();
    EXPECT_EQ(reopened.Get_Int("Current_Level_Index"), 1);
}

TEST_F(Bad_Content, ASaveFileRoundTripsThroughARestart) {
    config.Save_Path = (dir / "save.db").string();
    ASSERT_NO_FATAL_FAILURE(Boot_Own_Store());
    Seconds(1.0f);
    Orv::Game_Control->Earn_Coins(35);
    Win_Level();
    ASSERT_NO_FATAL_FAILURE(Boot_Own_Store());
    Frames(1);
    EXPECT_TRUE(Logged("Game Data Loaded!"));
    EXPECT_EQ(Orv::Game_Control->Coins, 35);
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 1);
}

// The main scene's controllers wake by their declared order, whatever order its roots are written in.
TEST_F(Bad_Content, TheMainSceneWorksWhateverTheOrderOfItsRoots) {
    for (const auto& entry : fs::directory_iterator(fs::path(NEON_SOURCE_DIR) / "content/scenes"))
        if (entry.path().filename() != "main.json")
            fs::copy_file(entry.path(), dir / "scenes" / entry.path().filename());
    std::ifstream in(fs::path(NEON_SOURCE_DIR) / "content/scenes/main.json");
    const nlohmann::json shipped = nlohmann::json::parse(in);
    auto game_control_first = shipped;  // the registering controller before the lists it registers with
    auto& objects = game_control_first["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]["name"] == "Game_Control") {
            nlohmann::json game = objects[i];
            objects.erase(objects.begin() + static_cast<long>(i));
            objects.insert(objects.begin(), game);
            break;
        }
    auto reversed = shipped;
    std::reverse(reversed["objects"].begin(), reversed["objects"].end());
    for (const nlohmann::json* order : {&game_control_first, &reversed}) {
        std::ofstream(dir / "scenes/main.json") << order->dump(1);
        Boot(dir);
        Seconds(1.0f);
        ASSERT_TRUE(Orv::Game_Control && Orv::Input_Control);
        EXPECT_TRUE(Orv::Game_Control->Playing);
        const auto& downs = Orv::Input_Control->Pointer_Down_Listeners;
        EXPECT_EQ(
            std::count(downs.begin(), downs.end(), static_cast<Pointer_Down_Listener*>(Orv::Game_Control)),
            1);
        EXPECT_EQ(Orv::Input_Control->Drag_Listeners.size(), 1u);
    }
}

}  // namespace
}  // namespace neon
