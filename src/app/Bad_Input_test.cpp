// Bad input of every kind, given to the real runner: each gets a message naming the file and the
// place, a non-zero exit where the program cannot go on, and no lost save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Test_Programs.h"
#include "engine/services/Test_Files.h"

namespace neon {
namespace {

namespace fs = std::filesystem;
using eng::testing::Read_Bytes;
using eng::testing::Write_Bytes;
using test::Run_Command;
using test::Shell_Quote;
using Run_Result = test::Program_Result;

// Changes only the first occurrence of `from`. When the text is absent, the ASSERT leaves just
// this function and the file stays as it was, but the failure is recorded, so a case whose search
// text has gone from the shipped content is reported rather than running on unedited files
// unnoticed. ASSERT macros need a function that returns void.
void Replace_In_File(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = Read_Bytes(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << path;
    text.replace(at, from.size(), to);
    Write_Bytes(path, text);
}

// The members are initialised in the order they are declared, and each path is built from the ones
// above it: `folder`, then `dir`, then `content` and `save`. Reordering them would build paths
// from members not yet constructed.
struct Bad_Input : ::testing::Test {
    const eng::testing::Temp_Folder folder{"bad-input"};
    // Emptied before each case of a table (a case may need it missing).
    const fs::path dir = folder / "run";
    const fs::path content = dir / "content";
    // The save has a subfolder to itself, so the save test can list what lies beside it without
    // meeting the content copy or a script.
    const fs::path save = dir / "save" / "save.db";

    // Copying works once per emptied `dir`: without an overwrite option fs::copy throws on files
    // that already exist. The parent folder is made first because the copy creates only the
    // `content` folder itself.
    void Copy_Content() {
        fs::create_directories(dir);
        fs::copy(fs::path(NEON_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    }

    // Runs neon-sim with `args` (a shell word list, already quoted) behind an optional shell
    // prefix such as a ulimit.
    // The shipped content unless the arguments name other content.
    Run_Result Sim(const std::string& args, const std::string& prefix = "",
                   const std::string& program = "neon-sim") {
        // This is a plain text search, so "--content" anywhere in `args`, even inside a quoted
        // value, drops the default.
        const std::string content_args = args.find("--content") == std::string::npos
                                             ? " --content " + Shell_Quote(NEON_SOURCE_DIR "/content")
                                             : "";
        // `exec` puts the program in the shell's place, so limits and ignored signals set by
        // `prefix` stay in force for it and the exit status is its own. Joining stderr to stdout
        // lets a case find its message on either stream.
        const std::string command =
            prefix + " exec " + Shell_Quote(NEON_BIN_DIR "/" + program) + content_args + " " + args + " 2>&1";
        // The whole command is quoted a second time because `sh -c` takes it as one word; the
        // quotes inside it are then read by that inner shell.
        return Run_Command("sh -c " + Shell_Quote(command));
    }
    std::string Content_Args() const { return "--content " + Shell_Quote(content.string()); }
    std::string Save_Args() const { return "--save " + Shell_Quote(save.string()); }
};

// One row of the table. `Prepare` may be empty, and `Args` is called after it, so the arguments
// can name files that `Prepare` has just written.
struct Case {
    const char* Name;
    std::function<void(Bad_Input&)> Prepare;
    std::function<std::string(Bad_Input&)> Args;
    int Exit;
    std::vector<std::string> Said;  // each must appear in the output
    const char* Program = "neon-sim";
};

// A copy of the shipped content changed by `edit`, run with `args` after its --content: exit 1.
Case Content(const char* name, std::function<void(const fs::path& content)> edit, std::string args,
             std::vector<std::string> said) {
    // `edit` and `args` are captured by value because the row outlives this call. An edit that
    // itself captures by reference, as those using `level_01` do, relies on that variable living
    // until the table has run.
    return {name,
            [edit](Bad_Input& t) {
                // The edit gets a new copy for each row, so it reaches neither the source tree's
                // content nor the next row.
                t.Copy_Content();
                edit(t.content);
            },
            [args](Bad_Input& t) { return t.Content_Args() + " " + args; }, 1, std::move(said)};
}

// Options of `program` refused before anything runs: exit 2.
Case Options(const char* name, std::string args, std::vector<std::string> said,
             const char* program = "neon-sim") {
    return {name, {}, [args](Bad_Input&) { return args; }, 2, std::move(said), program};
}

// The script `text`, run on a save in memory (after `options`): refused with exit 2.
Case Script(const char* name, std::string text, std::string options, std::vector<std::string> said) {
    return {name, [text](Bad_Input& t) { Write_Bytes(t.dir / "s.txt", text); },
            [options](Bad_Input& t) {
                // `options` is joined directly to "--script", so a non-empty value must end in a
                // space, as "--dt 0.001 " does.
                return "--save :memory: " + options + "--script " + Shell_Quote((t.dir / "s.txt").string());
            },
            2, std::move(said)};
}

TEST_F(Bad_Input, ContentOptionsAndScriptsAreRefusedWithAMessage) {
    // The byte counts expected below come from this length: "--" and 5000 characters make 5002,
    // "9" and 5000 make 5001, and "UI/" with the first 4000 makes 4003.
    const std::string long_path(5000, 'x');
    const std::string level_01 = "scenes/level_01.json";
    const Case cases[] = {
        // --- content ---
        {"missing content folder",
         {},
         [](Bad_Input&) { return std::string("--content /nonexistent/neon --frames 1"); },
         1,
         {"scenes/main.json: cannot open"}},
        {"content folder that is a file",
         [](Bad_Input& t) { Write_Bytes(t.content, "x"); },
         [](Bad_Input& t) { return t.Content_Args() + " --frames 1"; },
         1,
         {"cannot load the main scene"}},
        Content("truncated level scene",
                [&](const fs::path& content) {
                    Write_Bytes(content / level_01, Read_Bytes(content / level_01).substr(0, 300));
                },
                "--save :memory: --frames 120",
                {"cannot load a level: scenes/level_01.json: malformed JSON"}),
        Content("level scene with an unknown component",
                [&](const fs::path& content) {
                    // The text stays valid JSON and only the type name is wrong, so the refusal
                    // has to come from looking up the component, not from parsing.
                    Replace_In_File(content / level_01, "\"type\": \"Level_Control\"",
                                    "\"type\": \"Level_Contrl\"");
                },
                "--save :memory: --bot 1",
                {"scenes/level_01.json", "unknown component type \"Level_Contrl\""}),
        Content("field of the wrong type in the main scene",
                [](const fs::path& content) {
                    // The old list becomes the value of "X", which keeps its brackets matched; the
                    // only thing wrong is that "Levels" is now a number.
                    Replace_In_File(content / "scenes" / "main.json", "\"Levels\": [",
                                    "\"Levels\": 3, \"X\": [");
                },
                "--frames 1", {"scenes/main.json", "Game_Control"}),
        Content("int field past the int range",
                [](const fs::path& content) {
                    // 2147483648 is 2^31, one more than the largest 32-bit int, 2147483647.
                    Replace_In_File(content / "scenes" / "main.json", "\"Levels\": [",
                                    "\"Current_Level_Index\": 2147483648, \"Levels\": [");
                },
                "--frames 1", {"scenes/main.json", "Current_Level_Index: 2147483648 is out of range"}),
        Content("children nested 15,000 deep",
                [&](const fs::path& content) {
                    // Every opening is matched by a "]}", so the text is well formed and only its
                    // depth can be refused. Each child adds an object and an array, about 30,000
                    // nested JSON values in all.
                    std::string deep;
                    for (int i = 0; i < 15000; ++i) deep += R"({"name": "N", "children": [)";
                    for (int i = 0; i < 15000; ++i) deep += "]}";
                    Write_Bytes(content / level_01, R"({"objects": [)" + deep + "]}");
                },
                "--save :memory: --frames 120", {"scenes/level_01.json", "nests deeper than"}),
        Content(
            "huge scene file",
            [&](const fs::path& content) { Write_Bytes(content / level_01, std::string(40u << 20, ' ')); },
            "--save :memory: --frames 120", {"scenes/level_01.json", "MiB a content file may have"}),
        Content("level name that leaves the content folder",
                [](const fs::path& content) {
                    // The comma in both texts selects a list entry with another after it and keeps
                    // the list valid.
                    Replace_In_File(content / "scenes" / "main.json", "\"level_01\",",
                                    "\"../../etc/passwd\",");
                },
                "--save :memory: --frames 120", {"scene name \"../../etc/passwd\" is not allowed"}),
        // --- runner options ---
        Options("frames negative", "--frames -1", {"--frames takes a whole number from 0"}),
        Options("frames huge", "--frames 100000000000", {"--frames takes"}),
        Options("dt zero", "--dt 0", {"--dt takes seconds from 0.001 to 0.1"}),
        Options("dt negative", "--dt -0.5", {"--dt takes seconds"}),
        Options("dt NaN", "--dt nan", {"--dt takes seconds"}),
        Options("dt longer than the engine's frame", "--dt 0.5", {"--dt takes seconds"}),
        Options("dt far below a frame", "--dt 1e-9", {"--dt takes seconds"}),
        Options("level negative", "--level -1", {"--level takes a whole number from 0"}),
        Options("level past any index", "--level 99999999999", {"--level takes"}),
        Options("bot with frames", "--bot 1 --frames 10", {"--frames cannot be combined"}),
        Options("unknown option", "--bogus", {"unknown option \"--bogus\""}),
        Options("huge option echoed short", "--" + long_path, {"(5002 bytes)"}),
        // --- scripts ---
        {"script that is a folder",
         {},
         [](Bad_Input& t) {
             // The loop has just removed `dir`, so it is made again here; otherwise the script
             // would be a missing path instead of a folder.
             fs::create_directories(t.dir);
             return "--script " + Shell_Quote(t.dir.string());
         },
         2,
         {"cannot read script"}},
        Script("garbage script line", "wait 1\n\x01\x02 garbage\n", "",
               {"s.txt: script line 2: unknown command"}),
        Script("huge script line", "press " + std::string(10u << 20, 'A') + "\n", "",
               {"script line 1: longer than 4096 characters"}),
        Script("endless wait", "wait 1e9\n", "", {"wait takes seconds from 0 to 1000000"}),
        Script("wait of too many frames at a short dt", "wait 200000\n", "--dt 0.001 ",
               {"is more than 100000000 frames"}),
        Script("long object path echoed short", "touch UI/" + long_path.substr(0, 4000) + "\n", "",
               {"no object at \"UI/xxx", "(4003 bytes)"}),
#ifdef NEON_HAVE_DESKTOP
        // --- the desktop game's own options (refused before any window opens) ---
        Options("desktop: huge window size echoed short", "--window 9" + long_path,
                {"--window takes WIDTHxHEIGHT", "(5001 bytes)"}, "neon"),
        Options("desktop: huge frame interval echoed short", "--screenshot-every " + long_path + " d",
                {"--screenshot-every takes a frame count", "(5000 bytes)"}, "neon"),
        Options("desktop: huge unknown option echoed short", "--" + long_path,
                {"unknown option", "(5002 bytes)"}, "neon"),
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(dir);
        // Calling an empty std::function throws, so rows without a preparation are skipped here.
        if (c.Prepare)
            c.Prepare(*this);
        const Run_Result r = Sim(c.Args(*this), "", c.Program);
        // EXPECT lets the remaining rows run after a failure, and the trace above names the row
        // that failed.
        EXPECT_EQ(r.Status, c.Exit) << r.Output.substr(0, 2000);
        for (const std::string& said : c.Said)
            EXPECT_NE(r.Output.find(said), std::string::npos) << r.Output.substr(0, 2000);
        // This catches an echo of the 10 MiB script line or the 40 MiB scene. An echoed
        // 5000-character option would fit under the limit, so those rows look for the byte count
        // in the message instead.
        EXPECT_LT(r.Output.size(), 20000u) << "a message should not echo the whole input";
    }
}

// The save may be anything at all: the game still starts, says what it found, and keeps the
// file's bytes (beside a fresh save when it cannot use them).
TEST_F(Bad_Input, EveryKindOfBadSaveStartsTheGameAndLosesNothing) {
    struct Save_Case {
        const char* Name;
        std::function<void(Bad_Input&)> Prepare;
        // For the full disk, `ulimit -f 1` caps the size of written files at one block, and
        // ignoring XFSZ makes a write past the cap fail instead of killing the process.
        std::string Prefix;  // shell commands before the run
        bool Kept_Aside;     // the bytes move to save.db.corrupt-*
        std::string Said;
    };
    const Save_Case cases[] = {
        {"random bytes", [](Bad_Input& t) { Write_Bytes(t.save, std::string(5000, '\x9C')); }, "", true,
         "it was kept as"},
        {"truncated save",
         [](Bad_Input& t) {
             // The cut keeps the start of a real save, so unlike the random bytes this file begins
             // as a database should.
             Write_Bytes(t.save,
                         Read_Bytes(NEON_SOURCE_DIR "/fuzz/corpus/Sqlite_Key_Value_Store_fuzz/save.db")
                             .substr(0, 5000));
         },
         "", true, "it was kept as"},
        {"empty file", [](Bad_Input& t) { Write_Bytes(t.save, ""); }, "", false, "Game data invalid!"},
        {"a directory", [](Bad_Input& t) { fs::create_directories(t.save); }, "", false,
         "progress will not be saved"},
        {"in a missing folder", {}, "", false, "Game data invalid!"},
        {"on a full disk", {}, "ulimit -f 1; trap '' XFSZ;", false, "progress will not be saved"},
    };
    for (const Save_Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(dir);
        if (c.Prepare)
            c.Prepare(*this);
        // Read before the run, since the game may move or replace the file. A missing save or a
        // directory counts as empty text.
        const std::string before = fs::is_regular_file(save) ? Read_Bytes(save) : "";
        const Run_Result r = Sim(Save_Args() + " --log --frames 60", c.Prefix);
        EXPECT_EQ(r.Status, 0) << r.Output.substr(0, 2000);
        EXPECT_NE(r.Output.find(c.Said), std::string::npos) << r.Output.substr(0, 2000);
        bool kept = false;
        // directory_iterator throws on a folder that does not exist, so a run that never made the
        // save's folder simply counts as nothing kept.
        if (fs::is_directory(save.parent_path()))
            for (const auto& e : fs::directory_iterator(save.parent_path()))
                if (e.path().filename().string().rfind("save.db.corrupt-", 0) == 0) {
                    kept = true;
                    EXPECT_EQ(Read_Bytes(e.path()), before);
                }
        // Checked in both directions: bytes that should be set aside must be, and an empty,
        // missing or unwritable save must not leave a "corrupt" copy behind.
        EXPECT_EQ(kept, c.Kept_Aside);
    }
}

}  // namespace
}  // namespace neon
