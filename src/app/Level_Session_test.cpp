// The level editor end to end on the headless game: shipped levels pass their checks and save byte for
// byte; a level made in the editor is saved once the bot completes it, reloads unchanged and plays.
#include "app/Level_Session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/Level_Acceptance.h"
#include "app/Test_Programs.h"
#include "app/Game_Test_Fixture.h"
#include "backends/headless/Headless_Platform.h"
#include "core/Game_Control.h"
#include "core/Level_Control.h"
#include "core/Orv.h"
#include "crafting/Pipe_Animation_Control.h"
#include "crafting/Player_Control.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer_Component.h"
#include "engine/scene/Scene_Manager.h"
#include "engine/services/Test_Files.h"

namespace neon {
namespace {

namespace fs = std::filesystem;
using eng::testing::Read_Bytes;
using e_Status = Level_Session::e_Status;

// One step of a sixtieth of a second, used for the sessions, the bot's trial and the ticked game
// alike.
constexpr float kDt = 1.0f / 60.0f;

// A started game (not ticked) over `content` with an editor session on it.
struct Editing : test::Test_Game {
    // Declared in the derived struct, so the session is destroyed before the base's game that it
    // refers to.
    std::unique_ptr<Level_Session> session;
    // Collects the output of every Run on this object and is never cleared, so a search in it
    // covers all commands so far.
    std::ostringstream out;

    // The content root has to be set before Boot, and the session needs the booted game, so this
    // order is fixed.
    explicit Editing(const fs::path& content) {
        config.Content_Root = content;
        Boot();
        session = std::make_unique<Level_Session>(*app, config, kDt);
    }
    e_Status Run(const std::string& line) { return session->Execute(line, out); }
};

// The source tree's own content. Tests that save work on a copy; the one that opens it directly
// only reads.
const fs::path kShipped = fs::path(NEON_SOURCE_DIR) / "content";

TEST(Level_Session, EveryShippedLevelPassesItsChecksAndIsWrittenBackByteForByte) {
    Editing e(kShipped);
    const Play_Area& area = e.session->Checks().Area();
    // The game camera at (0, 1.5, -10) with 60 degrees, less the tools, the bar and the margins.
    EXPECT_NEAR(area.Left, -2.905f, 0.01f);
    // The sides mirror each other because the camera stands at x = 0. Height does not mirror
    // around its 1.5: the area reaches about 3.12 below and 4.04 above.
    EXPECT_NEAR(area.Right, 2.905f, 0.01f);
    EXPECT_NEAR(area.Bottom, -1.617f, 0.01f);
    EXPECT_NEAR(area.Top, 5.542f, 0.01f);
    // Counts the levels visited, so the test cannot pass by finding none.
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(kShipped / "scenes")) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("level_", 0) != 0) continue;
        std::string error;
        ASSERT_TRUE(e.session->Open(name, error)) << error;
        // Adds a failure for each problem without stopping, so one run names all the broken
        // levels.
        for (const Level_Problem& p : e.session->Problems()) ADD_FAILURE() << name << ": " << p.Message;
        // Load followed by write must give back the same bytes, so a change to number formatting
        // or field order in the writer shows up here.
        EXPECT_EQ(e.session->Text(error), Read_Bytes(entry.path())) << name << " is not as the editor saves it";
        ++levels;
    }
    EXPECT_GT(levels, 0);
}

// Gives each test its own copy of the shipped content to write into. `dir` must stay declared
// before `content`, whose initializer uses it.
struct Level_Session_Content : ::testing::Test {
    eng::testing::Temp_Folder dir{"level-session"};
    fs::path content = dir / "content";
    void SetUp() override { fs::copy(kShipped, content, fs::copy_options::recursive); }
};

TEST_F(Level_Session_Content, ALevelMadeInTheEditorIsSavedReloadedUnchangedAndCompletedByTheBot) {
    // These two outlive the first block: the design and the file bytes from the first game are
    // compared with what a second game loads.
    Level_Design made;
    std::string saved;
    {
        Editing e(content);
        std::string error;
        ASSERT_TRUE(e.session->Open("my_sign", error)) << error;
        EXPECT_TRUE(e.session->Is_New());
        // Order matters in this script: "guide" takes the bench shape, so it follows the bends,
        // and "undo" takes back only the turn just before it.
        for (const char* line : {"add 0.5 -1.3 0 9", "hand 0 5 8 120", "guide 0", "add 2 -1.3 0 6", "bend 1 2 20",
                                 "bend 1 3 20", "guide 1", "plug Plug_Blink", "background Workshop_Wall_Teal",
                                 "describe A hook and a bow.", "turn 1 10", "undo"})
            ASSERT_EQ(e.Run(line), e_Status::Ok) << line << "\n" << e.out.str();
        const Tube_Design& hook = e.session->Editor().Design().Tubes[0];
        // The hand bend shared 120 degrees among the four hot bones, as a player's drag does.
        for (int b = 5; b < 9; ++b) EXPECT_NEAR(hook.Guide[static_cast<size_t>(b)], 30.0f, 0.01f);
        EXPECT_EQ(e.session->Editor().Design().Tubes[1].Angle, 0.0f);  // the turn was undone
        // The level has no file yet, so this save has to go through the bot, and the next check
        // looks for its line.
        ASSERT_EQ(e.Run("save"), e_Status::Ok) << e.out.str();
        EXPECT_NE(e.out.str().find("bot: level 0 my_sign completed"), std::string::npos) << e.out.str();
        EXPECT_FALSE(e.session->Editor().Changed());
        // A copy, since the editor that owns the design goes away with this block.
        made = e.session->Editor().Design();
        saved = Read_Bytes(content / "scenes" / "my_sign.json");
        ASSERT_FALSE(saved.empty());
    }
    {
        // A new game and session, so what is compared below can only have come from the file.
        Editing e(content);
        std::string error;
        ASSERT_TRUE(e.session->Open("my_sign", error)) << error;
        EXPECT_FALSE(e.session->Is_New());
        // The file keeps seven significant digits, as every data string does.
        const Level_Design& loaded = e.session->Editor().Design();
        EXPECT_EQ(loaded.Plug, "Plug_Blink");
        EXPECT_EQ(loaded.Background, "Workshop_Wall_Teal");
        EXPECT_EQ(loaded.Description, "A hook and a bow.");
        ASSERT_EQ(loaded.Tubes.size(), made.Tubes.size());
        for (size_t i = 0; i < made.Tubes.size(); ++i) {
            EXPECT_EQ(loaded.Tubes[i].Name, made.Tubes[i].Name);
            // Exact equality works for X because 0.5 and 2 need few digits; the guide angles below
            // get a tolerance instead.
            EXPECT_EQ(loaded.Tubes[i].X, made.Tubes[i].X);
            // Must stop the test on a mismatch, because the loop below indexes both guides by this
            // count.
            ASSERT_EQ(loaded.Tubes[i].Bone_Count(), made.Tubes[i].Bone_Count());
            for (int b = 0; b < made.Tubes[i].Bone_Count(); ++b)
                EXPECT_NEAR(loaded.Tubes[i].Guide[static_cast<size_t>(b)], made.Tubes[i].Guide[static_cast<size_t>(b)], 1e-4f);
        }
        // Writing the reloaded design gives the same bytes again, so rounding in the file does not
        // drift from save to save.
        EXPECT_EQ(e.session->Text(error), saved);
        ASSERT_EQ(e.Run("save"), e_Status::Ok) << e.out.str();  // a level with a file saves without a trial
        // This output belongs to the second session, so the bot line of the first save cannot be
        // in it.
        EXPECT_EQ(e.out.str().find("bot:"), std::string::npos);
        EXPECT_EQ(Read_Bytes(content / "scenes" / "my_sign.json"), saved);
    }
    // Played from its file, as the game plays it.
    Game_App_Config config;
    config.Content_Root = content;
    // The empty text makes the run take the level from the content folder, unlike the session's
    // trial, which passes the text itself.
    const Level_Bot::Level_Report report = Level_Acceptance::Run(config, "my_sign", "", kDt);
    EXPECT_EQ(report.Result, Level_Bot::e_Result::Completed) << report.Line;
}

TEST_F(Level_Session_Content, ALevelWithProblemsIsNotSavedAndRefusedCommandsChangeNothing) {
    Editing e(content);
    std::string error;
    ASSERT_TRUE(e.session->Open("level_01", error)) << error;
    const std::string before = Read_Bytes(content / "scenes" / "level_01.json");
    // A copy, so it still holds the loaded state after the commands have run.
    const Level_Design design = e.session->Editor().Design();
    // Each line fails for its own reason: an unknown command, missing values, a tube that is not
    // there, a non-number, an unknown plug, an unknown wall, an incomplete data string, a bone
    // range that runs backwards and nothing to redo.
    for (const char* line : {"fly 0", "move 0", "move 7 0 0", "bones 0 x", "plug Plug_Disco", "background Nope",
                             "data 0 1|2", "hand 0 3 1 10", "redo"})
        EXPECT_EQ(e.Run(line), e_Status::Refused) << line;
    EXPECT_TRUE(e.session->Editor().Design() == design);
    // The edit itself is accepted, as the play area is a matter for check and save. The guide
    // reaches 1.5 above its base, so 4.3 puts it at 5.8, past the top edge near 5.54.
    ASSERT_EQ(e.Run("move 0 0.5 4.3"), e_Status::Ok);
    EXPECT_EQ(e.Run("check"), e_Status::Problems);
    EXPECT_EQ(e.Run("save"), e_Status::Problems);
    EXPECT_NE(e.out.str().find("problem: Pipe_1: the guide leaves the play area at (0.50, 5.80)"), std::string::npos)
        << e.out.str();
    EXPECT_NE(e.out.str().find("not saved: the level has problems"), std::string::npos);
    // The level already had a file, so this shows that the refused save did not overwrite it.
    EXPECT_EQ(Read_Bytes(content / "scenes" / "level_01.json"), before);
    // The problem is marked on the bench where the tube leaves.
    ASSERT_EQ(e.Run("undo"), e_Status::Ok);
    // Undo alone brings the level back to passing, with no reload.
    EXPECT_EQ(e.Run("check"), e_Status::Ok);
}

TEST_F(Level_Session_Content, TheLevelsPlugAndWallTakeEffectInPlayAndTheWallIsGivenBack) {
    // Built directly in code, since this test is about what the game does with the fields and not
    // about the commands.
    Level_Design design;
    design.Plug = "Plug_Blink";
    design.Background = "Workshop_Wall_Night";
    Tube_Design t;
    t.Name = "Pipe_1";
    t.Y = -1;
    t.Guide = {0, 30, 30};
    design.Tubes = {t};
    std::string text;
    {
        // This game is started only for the engine that Level_File needs; it closes before the
        // game under test boots.
        Editing e(content);
        std::string error;
        Level_File file(e.app->Get_Engine());
        ASSERT_TRUE(file.Write_Text(design, text, error)) << error;
    }
    test::Test_Game game;
    game.config.Content_Root = content;
    // The trial level is given as text under a name of its own, and both settings must be in place
    // before Boot.
    game.config.Only_Level = "trial";
    game.config.Only_Level_Text = text;
    ASSERT_NO_FATAL_FAILURE(game.Boot());
    Game_App& app = *game.app;
    auto* wall = dynamic_cast<eng::Renderer_Component*>(Orv::Game_Control->Back_Wall.Get());
    ASSERT_NE(wall, nullptr);
    // Copied by value before any tick, so it still names the wall's own material after the level
    // has replaced it.
    const std::string own = wall->Shared_Material->Name;
    // Ticks until the player exists, with 600 ticks, or ten seconds of game time, as the limit so
    // that a level that fails to load cannot hang the test.
    for (int i = 0; i < 600 && !Orv::Player_Control; ++i) app.Tick(kDt);
    ASSERT_NE(Orv::Level_Control, nullptr);
    EXPECT_EQ(Orv::Game_Control->Current_Scene_Name, "trial");
    EXPECT_EQ(wall->Shared_Material->Name, "Workshop_Wall_Night");

    eng::Scene_Object& pipes = *Orv::Player_Control->Pipes_Root.Get();
    Orv::Level_Control->Light_With_Level_Plug(pipes);
    std::vector<Pipe_Animation_Control*> animations;
    pipes.Get_Components(animations);
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0]->Animation_Mode, e_Pipe_Animation::Blink);
    Orv::Level_Control->Light_With_Level_Plug(pipes);  // a plug already lights the sign: kept
    // Emptied so that the count below reflects the second query alone.
    animations.clear();
    pipes.Get_Components(animations);
    EXPECT_EQ(animations.size(), 1u);

    eng::Scene* level = Orv::Game_Control->Current_Level_Scene.Get();
    ASSERT_NE(level, nullptr);
    Orv::Game_Control->Unset_Links();
    // The unload is asynchronous, so a tick follows before the wall is looked at again.
    app.Get_Engine().Scenes().Unload_Scene_Async(*level);
    app.Tick(kDt);
    EXPECT_EQ(wall->Shared_Material->Name, own);
}

// neon-sim with `args` (already shell words); its exit status and all it printed.
std::pair<int, std::string> Sim(const std::string& args) {
    // Error output is merged into the captured text, so a message is found whichever stream it was
    // printed to.
    const test::Program_Result r = test::Run_Command(test::Shell_Quote(NEON_BIN_DIR "/neon-sim") + " " + args + " 2>&1");
    return {r.Status, r.Output};
}

TEST_F(Level_Session_Content, TheRunnersEditorSaysHowEachScriptEnded) {
    const std::string where = "--content " + test::Shell_Quote(content.string()) + " ";
    struct Case {
        const char* what;
        std::string script;  // "" for no script: the level is checked
        std::string args;
        int exit;
        const char* said;
    };
    // The expected exit codes are 0 for success, 1 for a level that cannot be opened, 2 for a
    // refused command or a bad option mix, and 6 for a level with problems.
    const std::vector<Case> cases = {
        {"a shipped level checked", "", "--edit level_03", 0, "check: ok"},
        {"an empty new level checked", "", "--edit nothing_yet", 6, "problem: the level has no tube"},
        {"a name outside the scenes", "", "--edit ../main", 1, "is not allowed"},
        {"an edit that cannot be made", "bones 0 0\nsave\n", "--edit level_03", 2, "refused: bones 0 0"},
        {"an unknown command", "paint 0\n", "--edit level_03", 2, "unknown command \"paint\""},
        {"a save with problems", "move 0 0 9\nsave\n", "--edit level_03", 6, "not saved: the level has problems"},
        {"the bot on a shipped level", "play\n", "--edit level_02", 0, "completed"},
        {"with the bot's own option", "", "--edit level_02 --bot 1", 2, "--edit edits one level"},
    };
    for (const Case& c : cases) {
        std::string args = where + c.args;
        if (!c.script.empty()) {
            // The same script file is overwritten for each case that has one; it lies beside the
            // content folder, not in it.
            eng::testing::Write_Bytes(dir / "script.txt", c.script);
            args += " --script " + test::Shell_Quote((dir / "script.txt").string());
        }
        const auto [exit, output] = Sim(args);
        EXPECT_EQ(exit, c.exit) << c.what << "\n" << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << c.what << "\n" << output;
    }
    // Two of the scripts end in "save" after a bad edit, so an unchanged file shows that neither
    // reached the write.
    EXPECT_EQ(Read_Bytes(content / "scenes" / "level_03.json"), Read_Bytes(kShipped / "scenes" / "level_03.json"));
    // Checking a new level must not create its file.
    EXPECT_FALSE(fs::exists(content / "scenes" / "nothing_yet.json"));
}

}  // namespace
}  // namespace neon
