// Recording and replaying a run: a replay reaches the recorded state hash, starts from the recorded
// save, and refuses files it cannot play the same.
#include "app/Replay_File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Build_Info.h"
#include "app/Game_Test_Fixture.h"
#include "app/Input_Recorder.h"
#include "app/Level_Bot.h"
#include "app/Sim_Script.h"
#include "app/State_Hash.h"
#include "backends/headless/Headless_Platform.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/services/Sqlite_Key_Value_Store.h"
#include "engine/services/Test_Files.h"

namespace neon {
namespace {

// Only recording uses this step: Record() passes it to the bot, the script and the last tick.
// Play() takes its deltas from the file.
constexpr float kDt = 1.0f / 60.0f;
// Play() expects Matches() to succeed, so the fingerprint taken from this path must equal the one
// Run_Header::Of puts in the header when recording.
const std::string kContent = test::Shipped_Content().string();

// Record() writes a run to a file and returns its final state hash; Play() loads the file into a
// fresh app and returns the hash that run ends with. Equal strings therefore mean that the replay
// ended in the recorded state.
struct Replay : ::testing::Test {
    // The folder carries the running test's name, so tests can reuse file names such as bot.jsonl
    // without meeting each other's files. Test info is available here because gtest constructs the
    // fixture for a test that is already current.
    eng::testing::Temp_Folder folder{
        "replay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    // Members are initialised in declaration order, so `folder` has to stay above this reference
    // to its path.
    const std::filesystem::path& dir = folder.Path();
    std::string Path(const char* name) const { return (dir / name).string(); }

    // Records a run: the bot plays one level from `level` (or `script` is played); then a direct
    // press of `press_at_end` is recorded for one more frame. Returns the hash it ends with.
    std::string Record(const std::string& file, const std::string& save, int level,
                       const std::string& script = "", const std::string& press_at_end = "") {
        // The platform and the recorder are declared before the app, so they are destroyed after
        // it. The app is built on the wrapped platform and is given a pointer to the recorder.
        eng::Headless_Platform platform;
        Input_Recorder recorder;
        // The recorder wraps the platform and the store before the start, so no Test_Game here.
        Game_App_Config config = test::Test_Game_Config();
        // Tests that need no save file pass ":memory:", SQLite's name for a database that exists
        // only in memory.
        config.Save_Path = save;
        // -1 asks for no particular start level, which lets a level stored in the save take
        // effect.
        config.Start_Level = level;
        config.Remote_Config_Path = remote_config;
        Run_Header header;
        std::string error;
        EXPECT_TRUE(Run_Header::Of(config, header, error)) << error;
        EXPECT_TRUE(recorder.Open(file, header, error)) << error;
        Game_App app(recorder.Wrap(platform), config);
        recorder.Attach(app.Get_Engine());
        app.Set_Recorder(&recorder);
        // This must come before Start(), so that reads of the save during start-up already go
        // through the recorder's store.
        app.Set_Store_Decorator([&recorder](std::unique_ptr<eng::Key_Value_Store> s) {
            return recorder.Wrap_Store(std::move(s));
        });
        // The checks are EXPECT rather than ASSERT because gtest's fatal assertions return without
        // a value, which does not compile in a function returning a string. After a failure the
        // run simply carries on.
        EXPECT_TRUE(app.Start(error)) << error;
        if (script.empty()) {
            Level_Bot::Play(app, platform, kDt, 1, Level_Bot::Options{});
        } else {
            Sim_Script steps;
            EXPECT_TRUE(Sim_Script::Parse(script, steps, error)) << error;
            long long frames = 0;
            EXPECT_TRUE(steps.Run(app, platform, kDt, frames, error)) << error;
        }
        // The press is only written to the recording; nothing here clicks a button, so the path
        // need not exist in the game. It is recorded before the tick because a press belongs to
        // the frame that follows it.
        if (!press_at_end.empty()) {
            recorder.Press(press_at_end);
            platform.Advance_Clock(kDt);
            app.Tick(kDt);
        }
        // The hash is taken after the last tick and handed to Finish() with the frame number
        // reached. Ticking between the two would make the closing line describe a state the
        // recording never had.
        const std::string hash = State_Hash::Hex(State_Hash::Of(app));
        recorder.Finish(app.Get_Engine().Get_Time().Frame, hash);
        return hash;
    }

    // Only Record() reads this. Play() relies on the settings text held in the recording's header.
    std::string remote_config;  // a --remote-config file the recorded runs use, if set

    // Replays `file` on a fresh game with the recorded save; returns the hash it ends with.
    std::string Play(const std::string& file) {
        Replay_File replay;
        std::string error;
        EXPECT_TRUE(Replay_File::Load(file, replay, error)) << error;
        EXPECT_TRUE(replay.Matches(Build_Info::Version(), Build_Info::Content_Fingerprint(kContent), error))
            << error;
        eng::Headless_Platform platform;
        Game_App_Config config = test::Test_Game_Config();
        // `dir` is the scratch folder where a recorded settings text is written, so it has to last
        // until the app has read it.
        EXPECT_TRUE(replay.Apply_To(config, dir, error)) << error;
        Game_App app(platform, config);
        // The store passed in is ignored and replaced by one with the recorded values. The lambda
        // refers to `replay`, which is declared before the app and so outlives it.
        app.Set_Store_Decorator(
            [&replay](std::unique_ptr<eng::Key_Value_Store>) { return replay.Initial_Store(); });
        EXPECT_TRUE(app.Start(error)) << error;
        EXPECT_TRUE(replay.Play(app, platform, error)) << error;
        // A recording cut short has no closing line. End_Frames then stays 0, and comparing it
        // would fail a replay that went well.
        if (replay.Has_End) {
            EXPECT_EQ(app.Get_Engine().Get_Time().Frame, replay.End_Frames);
        }
        return State_Hash::Hex(State_Hash::Of(app));
    }
};

TEST_F(Replay, ABotLevelReplaysToTheRecordedHash) {
    const std::string file = Path("bot.jsonl");
    const std::string recorded = Record(file, ":memory:", 2);
    EXPECT_EQ(Play(file), recorded);
}

TEST_F(Replay, TheRemoteSettingsInUseTravelWithTheRecording) {
    remote_config = Path("remote.json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Record() uses it.
    std::ofstream(remote_config) << R"({"autobend": 0})";
    const std::string file = Path("remote.jsonl");
    const std::string recorded = Record(file, ":memory:", 1);
    std::filesystem::remove(remote_config);  // the replay must not need the file any more
    Replay_File replay;
    std::string error;
    ASSERT_TRUE(Replay_File::Load(file, replay, error)) << error;
    EXPECT_EQ(replay.Header.Remote_Config, R"({"autobend": 0})");
    EXPECT_EQ(Play(file), recorded);
}

TEST_F(Replay, ADirectPressIsReplayedBeforeItsFrame) {
    const std::string file = Path("press.jsonl");
    // The script runs five frames and the press is added for one more, so it must turn up in the
    // last recorded frame.
    Record(file, ":memory:", -1, "frames 5\n", "UI/Game_Screen/No_Such_Button");
    Replay_File replay;
    std::string error;
    ASSERT_TRUE(Replay_File::Load(file, replay, error)) << error;
    // This has to be fatal, since back() on an empty vector is undefined.
    ASSERT_FALSE(replay.Frames.empty());
    EXPECT_EQ(replay.Frames.back().Presses, std::vector<std::string>{"UI/Game_Screen/No_Such_Button"});
    // The press is carried out where it was made, so one that no longer fits stops the replay there.
    test::Test_Game game;
    ASSERT_NO_FATAL_FAILURE(game.Boot());
    // The game is booted directly, without the recorded config or save, because the test is only
    // about the press that fits no button.
    EXPECT_FALSE(replay.Play(*game.app, game.platform, error));
    EXPECT_NE(error.find("frame " + std::to_string(replay.Frames.back().Index) + ": no button at"),
              std::string::npos)
        << error;
}

TEST_F(Replay, ScriptPointerLinesReplay) {
    const std::string file = Path("script.jsonl");
    // The drags are relative steps: the pointer goes down at x 540, moves 30 twice and is released
    // at 600.
    const std::string recorded =
        Record(file, ":memory:", 0, "wait 2\ndown 540 400\ndrag 30 0\ndrag 30 0\nup 600 400\n");
    EXPECT_EQ(Play(file), recorded);
}

TEST_F(Replay, TheReplayStartsFromTheSaveTheRecordingStartedFrom) {
    const std::string save = Path("save.db");
    {
        // The block closes this store before Record() opens the same file.
        eng::Sqlite_Key_Value_Store store(save);
        // A save this build accepts, so the recorded run really plays from its coins and level.
        ASSERT_TRUE(store.Save({{"Save_Data_Version", 4}, {"Coins", 777}, {"Current_Level_Index", 3}}));
    }
    const std::string file = Path("saved.jsonl");
    // With -1 the start level does not override the Current_Level_Index of 3 saved above.
    const std::string recorded = Record(file, save, -1);
    Replay_File replay;
    std::string error;
    ASSERT_TRUE(Replay_File::Load(file, replay, error)) << error;
    auto store = replay.Initial_Store();
    // Saved values are those of the first read, so this is 777 even if the run itself changed the
    // coins. The fallback of -1 would show that the key was never recorded.
    EXPECT_EQ(store->Get_Int("Coins", -1), 777);
    EXPECT_EQ(Play(file), recorded);
}

// In UTF-8, 0xE9 must be followed by continuation bytes, and 0xFF and 0xFE never occur. Both the
// save text and the settings therefore have to take the hex form, while the integer 5 stays a
// plain number.
TEST_F(Replay, SavedTextAndSettingsThatAreNotUtf8AreRecordedByteForByte) {
    // JSON holds only UTF-8; a save edited by hand or a Latin-1 settings file holds any bytes.
    const std::string items = "Cactus>3\\Caf\xe9>1\\\xff\xfe>2";
    const std::string save = Path("save.db");
    {
        eng::Sqlite_Key_Value_Store store(save);
        ASSERT_TRUE(store.Save({{"Save_Data_Version", 4}, {"Coins", 5}, {"Store_Items_Data", items}}));
    }
    const std::string settings = "{\"progression\": 3, \"customer\": 1} // r\xe9glages\n";
    remote_config = Path("remote.json");
    // Binary mode keeps the newline as one byte on platforms that would translate it; the header
    // is compared with `settings` byte for byte below.
    std::ofstream(remote_config, std::ios::binary) << settings;
    const std::string file = Path("latin1.jsonl");
    const std::string recorded = Record(file, save, -1, "frames 3\n");
    Replay_File replay;
    std::string error;
    ASSERT_TRUE(Replay_File::Load(file, replay, error)) << error;
    EXPECT_EQ(replay.Header.Remote_Config, settings);
    EXPECT_EQ(replay.Initial_Store()->Get_String("Store_Items_Data"), items);
    EXPECT_EQ(Play(file), recorded);
    // Text JSON can hold is written as it is, not as hex.
    std::ifstream in(file);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"remote_config_hex\""), std::string::npos);
    EXPECT_NE(text.find("\"text_hex\""), std::string::npos);
    EXPECT_NE(text.find("\"int\":5"), std::string::npos);
}

TEST(Recorded_Hex, EncodesAnyBytesAndRefusesWhatIsNotHex) {
    // All 256 byte values, including zero, which a C string literal could not carry past its end.
    const std::string all = [] {
        std::string s;
        for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
        return s;
    }();
    std::string back;
    ASSERT_TRUE(Parse_Hex_Bytes(Hex_Bytes(all), back));
    EXPECT_EQ(back, all);
    // Each byte becomes two lowercase digits, high half first: 0xAB gives "ab". Parsing also takes
    // uppercase, as the next check shows.
    EXPECT_EQ(Hex_Bytes("\x01\xab"), "01ab");
    EXPECT_TRUE(Parse_Hex_Bytes("01AB", back));
    EXPECT_EQ(back, "\x01\xab");
    // One digit is half a byte, and "g" is no hex digit. "-1" and " 1" have the right length but
    // would slip through a parser built on strtol, which takes signs and leading spaces.
    for (const char* bad : {"0", "0g", "-1", " 1"}) EXPECT_FALSE(Parse_Hex_Bytes(bad, back)) << bad;
    // C3 A9 is a complete two-byte UTF-8 character; a lone E9 announces two more bytes that never
    // come.
    EXPECT_TRUE(Is_Json_Text("caf\xc3\xa9"));
    EXPECT_FALSE(Is_Json_Text("caf\xe9"));
}

TEST_F(Replay, AReplayNeverOpensThePlayersSave) {
    const std::string file = Path("bot.jsonl");
    Record(file, ":memory:", 0);
    Replay_File replay;
    std::string error;
    ASSERT_TRUE(Replay_File::Load(file, replay, error)) << error;
    eng::Headless_Platform platform;
    Game_App_Config config = test::Test_Game_Config();
    const std::filesystem::path players = dir / "player" / "save.db";
    // Set before Apply_To(), which has to replace this path for the test to hold.
    config.Save_Path = players.string();  // where the runner would otherwise open the save
    ASSERT_TRUE(replay.Apply_To(config, dir, error)) << error;
    Game_App app(platform, config);
    app.Set_Store_Decorator(
        [&replay](std::unique_ptr<eng::Key_Value_Store>) { return replay.Initial_Store(); });
    ASSERT_TRUE(app.Start(error)) << error;
    ASSERT_TRUE(replay.Play(app, platform, error)) << error;
    // The "player" folder is never created by the test, so checking the parent also catches a run
    // that made the folder but no file.
    EXPECT_FALSE(std::filesystem::exists(players.parent_path()));
    EXPECT_EQ(app.Get_Engine().Log().Count("Save file: " + players.string()), 0u);
}

TEST_F(Replay, AReplayOfOtherInputEndsElsewhere) {
    const std::string file = Path("bot.jsonl");
    const std::string recorded = Record(file, ":memory:", 2);
    // Keep the run up to the middle of its heating, once as recorded and once with every drag of
    // the heater moved a little: the glass is then hot elsewhere.
    std::ifstream in(file);
    std::string text;
    int drags = 0;
    // The line holding the 30th drag is still kept, and the loop stops on the next check. Lines
    // are counted, not events, so several drags in one line count once.
    for (std::string line; std::getline(in, line) && drags < 30;) {
        // The closing line is left out. The cut file has no recorded end, so Play() skips its
        // frame count check.
        if (line.find("\"end\"") != std::string::npos)
            break;
        if (line.find("[\"drag\",") != std::string::npos)
            ++drags;
        text += line + "\n";
    }
    // Fails if the recording ended before 30 lines with drags, when there would be too little
    // heating to compare.
    ASSERT_EQ(drags, 30);
    std::ofstream(file, std::ios::trunc) << text;
    // The baseline is a replay of the cut file, because the recorded hash belongs to the whole
    // level. The two replays then differ in input alone.
    const std::string as_recorded = Play(file);
    std::istringstream lines(text);
    std::string moved;
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        // Header and save lines have no "ev" and pass through unchanged. In a drag, element 3
        // follows the name and the two position numbers, so ["drag",540,400,30,0,0] would become
        // ["drag",540,400,34.0,0,0].
        if (j.contains("ev"))
            for (auto& e : j["ev"])
                if (e[0] == "drag")
                    e[3] = e[3].get<float>() + 4.0f;
        // dump() without an indent writes one line, which keeps one object per line. It may
        // reorder the keys, which does not matter to fields looked up by name.
        moved += j.dump() + "\n";
    }
    std::ofstream(file, std::ios::trunc) << moved;
    EXPECT_NE(Play(file), as_recorded);
    EXPECT_NE(as_recorded, recorded);
}

TEST_F(Replay, TheStateHashSeesACoinOfDifference) {
    test::Test_Game game;
    ASSERT_NO_FATAL_FAILURE(game.Boot());
    Game_App& app = *game.app;
    const uint64_t before = State_Hash::Of(app);
    // Hashing twice without a tick must give the same value, otherwise the difference expected
    // below would prove nothing about the coins.
    EXPECT_EQ(State_Hash::Of(app), before);
    Orv::Game_Control->Coins += 1;
    EXPECT_NE(State_Hash::Of(app), before);
}

TEST_F(Replay, RecordingsThatCannotPlayTheSameAreRefused) {
    const std::string file = Path("bot.jsonl");
    Record(file, ":memory:", 0);
    Replay_File replay;
    std::string error;
    ASSERT_TRUE(Replay_File::Load(file, replay, error)) << error;
    // Each call gets one argument wrong and the other right, so the message can be checked for
    // naming the part that differs.
    EXPECT_FALSE(replay.Matches("another-build", Build_Info::Content_Fingerprint(kContent), error));
    EXPECT_NE(error.find("another-build"), std::string::npos) << error;
    EXPECT_FALSE(replay.Matches(Build_Info::Version(), "0000000000000000", error));
    EXPECT_NE(error.find("content"), std::string::npos) << error;
}

TEST_F(Replay, MalformedRecordingsNameTheLine) {
    const std::string header =
        R"({"neon_replay":1,"build":"b","content":"c","seed":1,"level":-1,"autobend":-1})"
        "\n";
    // `message` is a part of the expected error. Its leading ":2:" pins the line number as well as
    // the reason.
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Each entry breaks one rule. Two frames numbered 3 show that numbers must strictly rise, not
    // merely never fall. 1e39 is finite as a double but above the largest float, about 3.4e38, so
    // a check made only on the double would let it through.
    const Case cases[] = {
        {"empty", "", "empty recording"},
        {"not json", "hello\n", ":1: not a JSON object"},
        {"foreign", "{\"a\":1}\n", ":1: not a Neon Workshop recording"},
        {"newer format",
         R"({"neon_replay":2})"
         "\n",
         ":1: a recording format"},
        {"missing field",
         header + R"({"f":0,"dt":0.1})"
                  "\n",
         ":2: a field is missing"},
        {"bad event",
         header + R"({"f":0,"dt":0.1,"rt":0.1,"ev":[["hop",1,2,3,4,0]]})"
                  "\n",
         ":2: a malformed pointer"},
        {"frames go back",
         header + R"({"f":3,"dt":0.1,"rt":0.1})"
                  "\n"
                  R"({"f":3,"dt":0.1,"rt":0.2})"
                  "\n",
         ":3: frame numbers must rise"},
        {"frame time runs back",
         header + R"({"f":0,"dt":-0.1,"rt":0.1})"
                  "\n",
         ":2: frame times must be finite"},
        {"frame time beyond a float",
         header + R"({"f":0,"dt":1e39,"rt":0.1})"
                  "\n",
         ":2: frame times must be finite"},
        {"after the end",
         header + R"({"end":0,"hash":"x"})"
                  "\n"
                  R"({"f":0,"dt":0.1,"rt":0.1})"
                  "\n",
         ":3: input after the closing line"},
        {"unknown line",
         header + R"({"what":1})"
                  "\n",
         ":2: a line of unknown kind"},
        {"odd hex",
         header + R"({"read":"Store_Items_Data","text_hex":"abc"})"
                  "\n",
         ":2: malformed hex text"},
        {"hex that is not hex",
         R"({"neon_replay":1,"build":"b","content":"c","seed":1,"level":-1,"autobend":-1,"remote_config_hex":"zz"})"
         "\n",
         ":1: malformed hex text"},
        // Numbers a replay cannot play: a cast of them would be undefined or wrap around.
        {"fractional frame number",
         header + R"({"f":1.5,"dt":0.1,"rt":0.1})"
                  "\n",
         ":2: a number out of range"},
        {"negative frame number",
         header + R"({"f":-1,"dt":0.1,"rt":0.1})"
                  "\n",
         ":2: a number out of range"},
        {"pointer id past an int",
         header + R"({"f":0,"dt":0.1,"rt":0.1,"ev":[["down",1,2,0,0,1e300]]})"
                  "\n",
         ":2: a malformed pointer"},
        {"pointer off every screen",
         header + R"({"f":0,"dt":0.1,"rt":0.1,"ev":[["down",1e39,2,0,0,0]]})"
                  "\n",
         ":2: a malformed pointer"},
        {"saved number past an int",
         header + R"({"read":"Level","int":1e300})"
                  "\n",
         ":2: a number out of range"},
        {"start level below none",
         R"({"neon_replay":1,"build":"b","content":"c","seed":1,"level":-2,"autobend":-1})"
         "\n",
         ":1: a number out of range"},
        {"automatic bending neither off nor on",
         R"({"neon_replay":1,"build":"b","content":"c","seed":1,"level":-1,"autobend":2})"
         "\n",
         ":1: a number out of range"},
        {"negative seed",
         R"({"neon_replay":1,"build":"b","content":"c","seed":-1,"level":-1,"autobend":-1})"
         "\n",
         ":1: a number out of range"},
        {"fractional end",
         header + R"({"end":0.5,"hash":"x"})"
                  "\n",
         ":2: a number out of range"},
    };
    // Every case overwrites the same file and loads into a new Replay_File with an empty error, so
    // nothing is left over from the case before.
    for (const Case& c : cases) {
        const std::string file = Path("bad.jsonl");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        Replay_File replay;
        std::string error;
        EXPECT_FALSE(Replay_File::Load(file, replay, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
    Replay_File replay;
    std::string error;
    // A file that cannot be opened is refused as well; there is no line to name, so only the
    // result is checked.
    EXPECT_FALSE(Replay_File::Load(Path("missing.jsonl"), replay, error));
}

}  // namespace
}  // namespace neon
