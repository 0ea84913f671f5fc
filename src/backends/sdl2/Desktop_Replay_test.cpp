// The desktop program recorded and replayed: a game played in the window with the mouse, through the
// X server, replays headless to the hash the window printed; the bot in the window plays on the game's
// clock, frame for frame as on the headless runner; a recording the runner cannot play the same is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Game_Test_Fixture.h"
#include "app/Test_Programs.h"
#include "core/Game_Control.h"
#include "crafting/Heater_Control.h"
#include "crafting/Player_Control.h"
#include "engine/render/Camera.h"
#include "engine/platform/Logical_Screen.h"
#include "engine/scene/Time.h"
#include "engine/services/Test_Files.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"

namespace eng::testing {
namespace {

namespace fs = std::filesystem;
using neon::test::Program_Result;
using neon::test::Run_Command;
using neon::test::Shell_Quote;

const std::string kBin = NEON_BIN_DIR;
const std::string kContent = std::string(NEON_SOURCE_DIR) + "/content";

// The hash a program printed ("hash: ..."), or "".
std::string Printed_Hash(const std::string& output) {
    // Plain search: GCC 12's <regex> trips -Wmaybe-uninitialized in the sanitizer build.
    const std::string key = "hash: ";
    const std::size_t at = output.find(key);
    if (at == std::string::npos)
        return "";
    const std::size_t from = at + key.size();
    const std::size_t end = output.find_first_not_of("0123456789abcdef", from);
    return output.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The runner replaying `file`, with what it printed.
Program_Result Replay(const fs::path& file) {
    return Run_Command(Shell_Quote(kBin + "/neon-sim") + " --content " + Shell_Quote(kContent) +
                       " --replay " + Shell_Quote(file.string()) + " 2>&1");
}

// `file` with its first line (the header) changed by `edit`, written to `out`.
void Rewrite_Header(const fs::path& file, const fs::path& out,
                    const std::function<void(nlohmann::json&)>& edit) {
    std::istringstream lines(Read_Bytes(file));
    std::string header, rest, line;
    std::getline(lines, header);
    while (std::getline(lines, line)) rest += line + "\n";
    nlohmann::json h = nlohmann::json::parse(header);
    edit(h);
    Write_Bytes(out, h.dump() + "\n" + rest);
}

// What the window program runs with besides its display: OpenAL's silent driver, and, in the
// sanitizer build, no leak report at exit: the display and audio drivers keep start-up allocations
// for the life of the process (the suppressions of Sanitizer_Suppressions_test.cpp are this test
// program's, not the game's).
std::vector<std::string> Window_Env(const std::string& display = "") {
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> env{"ALSOFT_DRIVERS=null",
                                 "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0"};
    if (!display.empty())
        env.push_back("DISPLAY=" + display);
    return env;
}

// The bot's report line ("level N ..."), or "".
std::string Bot_Line(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("level ", 0) == 0)
            return line;
    return "";
}

// A bot level in the window ran on real time, so its adverts (start-up, lengths, pacing) took a
// different number of frames from run to run. On the game's clock it plays exactly as the headless
// runner plays it, and its recording replays to the window's hash; a recording from another build
// or with other content is refused, naming which.
TEST(Desktop_Replay, The_Bot_In_The_Window_Plays_As_The_Runner_And_Its_Recording_Replays) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no DISPLAY; ./test runs these under Xvfb";
    const Temp_Folder folder{"desktop-bot"};
    const fs::path recording = folder / "bot.jsonl";
    const std::string common = " --content " + Shell_Quote(kContent) + " --save :memory: --bot 1 --level 1";
    std::string env = "env";
    for (const std::string& e : Window_Env()) env += " " + Shell_Quote(e);
    const Program_Result window = Run_Command(
        env + " " + Shell_Quote(kBin + "/neon") + common + " --window 360x640 --no-vsync --analytics " +
        Shell_Quote((folder / "analytics.jsonl").string()) + " --record " + Shell_Quote(recording.string()) +
        " --hash 2>&1");
    if (window.Status == 3 && window.Output.find("no display to open a window") != std::string::npos)
        GTEST_SKIP() << "cannot open a window on DISPLAY=" << display << ": " << window.Output;
    ASSERT_EQ(window.Status, 0) << window.Output;
    const Program_Result runner = Run_Command(Shell_Quote(kBin + "/neon-sim") + common + " 2>&1");
    ASSERT_EQ(runner.Status, 0) << runner.Output;
    EXPECT_NE(Bot_Line(window.Output), "");
    EXPECT_EQ(Bot_Line(window.Output), Bot_Line(runner.Output)) << "same frames, coins and bends";

    const std::string hash = Printed_Hash(window.Output);
    ASSERT_NE(hash, "") << window.Output;
    const Program_Result replay = Replay(recording);
    EXPECT_EQ(replay.Status, 0) << replay.Output;
    EXPECT_EQ(Printed_Hash(replay.Output), hash) << replay.Output;

    struct Foreign {
        const char* Field;
        const char* Said;
    };
    for (const Foreign& f : {Foreign{"build", "recorded by build another-build"},
                             Foreign{"content", "recorded with content another-content"}}) {
        SCOPED_TRACE(f.Field);
        const fs::path other = folder / "other.jsonl";
        Rewrite_Header(recording, other,
                       [&](nlohmann::json& h) { h[f.Field] = std::string("another-") + f.Field; });
        const Program_Result refused = Replay(other);
        EXPECT_EQ(refused.Status, 2) << refused.Output;
        EXPECT_NE(refused.Output.find(f.Said), std::string::npos) << refused.Output;
        EXPECT_EQ(Printed_Hash(refused.Output), "") << "nothing was played";
    }
}

// What a recording shows so far: frames, game seconds (deltas clamped as the engine clamps
// them) and the pointer events of each kind.
struct Recording_So_Far {
    int Frames = 0;
    double Game_Seconds = 0;
    int Downs = 0, Drags = 0, Ups = 0;

    static Recording_So_Far Of(const fs::path& file) {
        Recording_So_Far r;
        std::istringstream lines(Read_Bytes(file));
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded() || !j.contains("f"))
                continue;  // the header, or a line being written
            ++r.Frames;
            r.Game_Seconds += std::min(j["dt"].get<double>(), double(Time::kMax_Delta));
            if (j.contains("ev"))
                for (const auto& e : j["ev"]) {
                    r.Downs += e[0] == "down";
                    r.Drags += e[0] == "drag";
                    r.Ups += e[0] == "up";
                }
        }
        return r;
    }
};

// Where the first level's heater rests and where its tube's bones lie, in logical pixels, and the
// heater's offset from its grip to its flame: from the same level booted headless.
struct Heater_Path {
    Vec2 Heater;
    std::vector<Vec2> Along;  // where to hold the grip so that the flame passes bone 0, 1, ...
};

Heater_Path Path_Of_First_Level() {
    neon::test::Test_Game game;
    game.config.Start_Level = 0;
    game.config.Auto_Bend = 0;
    game.Boot();
    game.Frames(150);
    Heater_Path path;
    neon::Player_Control* player = neon::Orv::Player_Control;
    if (!player || !player->Active_Pipe_Control)
        return path;
    auto* tube = player->Active_Pipe_Control->Get_Component<neon::ProceduralCylinder>();
    neon::Heater_Control* heater = nullptr;
    for (auto* h : neon::Orv::Game_Control->Heaters_Root->Get_Components_In_Children<neon::Heater_Control>())
        if (h->State == neon::Unlockabe_Item::e_Item_State::In_Use)
            heater = h;
    const Camera* camera = Camera::Main(game.Engine());
    if (!tube || !heater || !camera)
        return path;
    auto logical = [&](Vec3 world) {
        const Vec3 s = camera->World_To_Screen(world);
        return Vec2(s.x, s.y);
    };
    path.Heater = logical(heater->Object().Position());
    const Vec3 offset = heater->Heat_Point->Position() - heater->Object().Position();
    for (int bone = 0; bone <= 4; ++bone)
        path.Along.push_back(logical(tube->Get_Bone_Position(bone) - offset));
    return path;
}

// The Done-when of replays, end to end: the desktop game on an X server of its own (so that no
// other test's window can come between it and the pointer), the heater dragged along the tube by
// the X server's own pointer (XTEST, through xdotool) while the game records, then the window
// closed. The headless runner replays the recording to the hash the window printed, and the same
// recording without its pointer events ends elsewhere: the mouse made the difference. Every wait is
// on the frames the game recorded, never on the wall clock, so a slow machine only takes longer.
TEST(Desktop_Replay, A_Game_Played_With_The_Mouse_In_The_Window_Replays_Headless_To_Its_Hash) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (Run_Command(std::string("command -v ") + tool + " >/dev/null 2>&1").Status != 0)
            GTEST_SKIP() << tool << " is not installed (scripts/packages.txt lists it)";
    const Heater_Path path = Path_Of_First_Level();
    ASSERT_EQ(path.Along.size(), 5u) << "the first level has a heater and a tube";
    const Temp_Folder folder{"desktop-mouse"};

    // The server picks a free display itself and tells its number through a pipe.
    int display_pipe[2];
    ASSERT_EQ(::pipe(display_pipe), 0);
    neon::test::Child_Process server({"Xvfb", "-displayfd", std::to_string(display_pipe[1]), "-screen", "0",
                                      "360x640x24", "-nolisten", "tcp"},
                                     {}, (folder / "xvfb.log").string(), display_pipe[1]);
    ::close(display_pipe[1]);
    std::string number;
    for (char c; ::read(display_pipe[0], &c, 1) == 1 && c != '\n';) number += c;
    ::close(display_pipe[0]);
    if (!server.Started() || number.empty())
        GTEST_SKIP() << "could not start a virtual display: " << Read_Bytes(folder / "xvfb.log");
    const std::string display = ":" + number;

    const fs::path recording = folder / "mouse.jsonl";
    neon::test::Child_Process game(
        {kBin + "/neon", "--content", kContent, "--save", (folder / "save.db").string(), "--analytics",
         (folder / "analytics.jsonl").string(), "--window", "360x640", "--level", "0", "--autobend", "0",
         "--record", recording.string(), "--hash"},
        Window_Env(display), (folder / "game.log").string());
    ASSERT_TRUE(game.Started());
    auto xdotool = [&](const std::string& args) {
        return Run_Command("DISPLAY=" + display + " timeout 60 xdotool " + args + " 2>&1");
    };
    const Program_Result window = xdotool("search --sync --onlyvisible --name 'Neon Workshop'");
    ASSERT_EQ(window.Status, 0) << window.Output << Read_Bytes(folder / "game.log");
    const std::string id = window.Output.substr(0, window.Output.find('\n'));

    // Waits (generously, for a loaded machine) until the recording shows `done`.
    auto wait_for = [&](const char* what, const std::function<bool(const Recording_So_Far&)>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done(Recording_So_Far::Of(recording))) {
            if (!game.Running() || std::chrono::steady_clock::now() > until) {
                ADD_FAILURE() << "the recording never showed " << what << "\n"
                              << Read_Bytes(folder / "game.log");
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    };
    // The window is 360 x 640: a third of the logical screen, whose y points up.
    auto move_to = [&](Vec2 l) {
        const Program_Result r = xdotool("mousemove --window " + id + " " + std::to_string(int(l.x / 3.0f)) +
                                         " " + std::to_string(int((kScreen_Height - l.y) / 3.0f)));
        EXPECT_EQ(r.Status, 0) << r.Output;
    };
    // Then a few frames, so that each step reaches the game in a frame of its own.
    auto frames_after = [&](const char* what, int frames,
                            const std::function<bool(const Recording_So_Far&)>& seen) {
        int at = -1;
        return wait_for(what, [&](const Recording_So_Far& r) {
            if (at < 0 && seen(r))
                at = r.Frames;
            return at >= 0 && r.Frames >= at + frames;
        });
    };

    // The level is in play (the headless game above waited 2.5 s of game time).
    ASSERT_TRUE(wait_for("3 game seconds", [](const Recording_So_Far& r) { return r.Game_Seconds >= 3.0; }));
    move_to(path.Heater);
    ASSERT_EQ(xdotool("mousedown 1").Status, 0);
    ASSERT_TRUE(frames_after("the press", 3, [](const Recording_So_Far& r) { return r.Downs > 0; }));
    for (size_t i = 0; i < path.Along.size(); ++i) {
        move_to(path.Along[i]);
        ASSERT_TRUE(frames_after("a drag", 3, [i](const Recording_So_Far& r) { return r.Drags > int(i); }));
    }
    ASSERT_EQ(xdotool("mouseup 1").Status, 0);
    ASSERT_TRUE(frames_after("the release", 30, [](const Recording_So_Far& r) { return r.Ups > 0; }));

    // Closing the window the way a terminal does (SDL turns SIGTERM into a quit).
    game.Signal(SIGTERM);
    ASSERT_EQ(game.Wait(60), 0) << Read_Bytes(folder / "game.log");
    const std::string hash = Printed_Hash(Read_Bytes(folder / "game.log"));
    ASSERT_NE(hash, "") << Read_Bytes(folder / "game.log");

    const Program_Result replay = Replay(recording);
    EXPECT_EQ(replay.Status, 0) << replay.Output;
    EXPECT_EQ(Printed_Hash(replay.Output), hash) << replay.Output;

    // The same frames without the mouse: the glass stays cold, and the replay says it ended elsewhere.
    std::istringstream lines(Read_Bytes(recording));
    std::string still;
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        j.erase("ev");
        still += j.dump() + "\n";
    }
    Write_Bytes(folder / "still.jsonl", still);
    const Program_Result without = Replay(folder / "still.jsonl");
    EXPECT_EQ(without.Status, 4) << without.Output;
}

}  // namespace
}  // namespace eng::testing
