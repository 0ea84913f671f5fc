// neon-sim: the whole game on the headless backend, for tests, tools and CI.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdlib.h>

#include "app/Build_Info.h"
#include "app/Game_App.h"
#include "app/Headless_Game.h"
#include "app/Input_Recorder.h"
#include "app/Level_Bot.h"
#include "app/Level_Session.h"
#include "app/Replay_File.h"
#include "app/State_Hash.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/services/Log_Text.h"
#include "app/Sim_Options.h"
#include "app/Sim_Script.h"
#include "app/Start_Heap.h"
#include "app/Soak_Runner.h"

namespace {

// Opens the script at `path` into `in`, or says why it cannot: a folder or a missing file is no script.
bool Open_Script(const std::string& path, std::ifstream& in) {
    in.open(path);
    std::error_code ec;
    if (in && std::filesystem::is_regular_file(path, ec))
        return true;
    std::fprintf(stderr, "neon-sim: cannot read script %s (not a readable file)\n", path.c_str());
    return false;
}

// --edit NAME: the level editor without a window. With --script each line is an editor command;
// without one the level is checked. Exit 0; 2 for a refused command; 6 when the level has
// problems; 3 when the bot could not complete it; 1 when it cannot be opened.
int Edit_Level(const neon::Sim_Options& options) {
    neon::Game_App_Config config = options.Game;
    config.Save_Path = ":memory:";  // editing never touches a player's progress
    neon::Headless_Game game;
    std::string error;
    if (!game.Start(config, error)) {
        std::fprintf(stderr, "neon-sim: %s\n", error.c_str());
        return 1;
    }
    neon::Level_Session session(*game.app, config, options.Dt);
    if (!session.Open(options.Edit_Level, error)) {
        std::fprintf(stderr, "neon-sim: %s\n", error.c_str());
        return 1;
    }
    std::cout << (session.Is_New() ? "new level " : "level ") << session.Name() << std::endl;
    auto status_of = [](neon::Level_Session::e_Status s) {
        switch (s) {
            case neon::Level_Session::e_Status::Ok: return 0;
            case neon::Level_Session::e_Status::Refused: return 2;
            case neon::Level_Session::e_Status::Problems: return 6;
            case neon::Level_Session::e_Status::Bot_Failed: return 3;
        }
        return 2;
    };
    if (options.Script_Path.empty())
        return status_of(session.Execute("check", std::cout));
    std::ifstream in;
    if (!Open_Script(options.Script_Path, in))
        return 2;
    int number = 0;
    int status = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.size() > 4096) {
            std::fprintf(stderr, "neon-sim: %s:%d: a line is at most 4,096 characters\n",
                         options.Script_Path.c_str(), number);
            return 2;
        }
        const neon::Level_Session::e_Status s = session.Execute(line, std::cout);
        // A refused edit stops the script: what follows was written for the level it would have made.
        if (s == neon::Level_Session::e_Status::Refused) {
            std::fprintf(stderr, "neon-sim: %s:%d: refused\n", options.Script_Path.c_str(), number);
            return 2;
        }
        if (s != neon::Level_Session::e_Status::Ok && status == 0)
            status = status_of(s);
    }
    std::cout.flush();
    return status;
}

// A scene of the content that would not load: the game cannot go on.
int Content_Failed(const neon::Game_App& app) {
    std::fprintf(stderr, "neon-sim: %s\n", app.Content_Error().c_str());
    return 1;
}

// A folder of this run's own under the system's temporary one, removed at exit: made fresh
// (mkdtemp), so that neither another replay running at the same time nor a file planted under a
// known name can stand in for the recorded remote settings written there.
struct Scratch_Folder {
    std::filesystem::path Path;
    bool Make(std::string& error) {
        std::string pattern = (std::filesystem::temp_directory_path() / "neon-replay-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return error = "cannot make a folder under " + pattern, false;
        Path = pattern;
        return true;
    }
    ~Scratch_Folder() {
        std::error_code ignored;
        if (!Path.empty())
            std::filesystem::remove_all(Path, ignored);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // About what building the main scene fills: reserved in one go, not a page fault at a time.
    neon::Reserve_Start_Heap(size_t{2} << 20);
    std::vector<std::string> args(argv + 1, argv + argc);
    neon::Sim_Options options;
    std::string error;
    if (!neon::Sim_Options::Parse(args, options, error)) {
        std::fprintf(stderr, "neon-sim: %s\n%s", error.c_str(), neon::Sim_Options::Usage());
        return 2;
    }
    if (options.Help) {
        std::fputs(neon::Sim_Options::Usage(), stdout);
        return 0;
    }
    if (!options.Edit_Level.empty()) {
        if (options.Frames >= 0) {
            std::fprintf(
                stderr, "neon-sim: --edit runs its script's commands; --frames cannot be combined with it\n");
            return 2;
        }
        return Edit_Level(options);
    }
    if (options.Soak_Levels > 0) {
        neon::Soak_Options soak;
        soak.Levels = options.Soak_Levels;
        soak.Seed = options.Game.Seed;
        soak.Dt = options.Dt;
        soak.Game = options.Game;
        if (soak.Game.Save_Path == ":memory:")
            soak.Game.Save_Path.clear();  // reloads need a file
        soak.Mix_In_Play = std::getenv("NEON_SOAK_BOT_ONLY") == nullptr;
        return neon::Soak_Runner::Run(soak, std::cout, std::cerr);
    }
    neon::Sim_Script script;
    if (!options.Script_Path.empty()) {
        std::ifstream in;
        if (!Open_Script(options.Script_Path, in))
            return 2;
        std::stringstream text;
        text << in.rdbuf();
        if (!neon::Sim_Script::Parse(text.str(), script, error)) {
            std::fprintf(stderr, "neon-sim: %s: %s\n", options.Script_Path.c_str(), error.c_str());
            return 2;
        }
    }

    neon::Replay_File replay;
    Scratch_Folder scratch;
    const bool replaying = !options.Replay_Path.empty();
    if (replaying) {
        if (!neon::Replay_File::Load(options.Replay_Path, replay, error)) {
            std::fprintf(stderr, "neon-sim: %s\n", error.c_str());
            return 2;
        }
        if (!replay.Matches(neon::Build_Info::Version(),
                            neon::Build_Info::Content_Fingerprint(options.Game.Content_Root), error)) {
            std::fprintf(stderr, "neon-sim: %s is not replayed, as it would not play the same: %s\n",
                         options.Replay_Path.c_str(), error.c_str());
            return 2;
        }
        if (!scratch.Make(error) || !replay.Apply_To(options.Game, scratch.Path, error)) {
            std::fprintf(stderr, "neon-sim: %s: %s\n", options.Replay_Path.c_str(), error.c_str());
            return 2;
        }
    }

    // The recorder outlives the game, whose store it may wrap.
    neon::Input_Recorder recorder;
    neon::Headless_Game game;
    struct Leave_Game {
        neon::Headless_Game& Game;
        ~Leave_Game() { Game.Leave_At_Exit(); }
    } leave_game{game};  // whichever way main returns
    eng::Headless_Platform& platform = game.platform;
    eng::Platform* engine_platform = &platform;
    if (!options.Record_Path.empty()) {
        neon::Run_Header header;
        if (!neon::Run_Header::Of(options.Game, header, error)) {
            std::fprintf(stderr, "neon-sim: %s\n", error.c_str());
            return 2;
        }
        if (!recorder.Open(options.Record_Path, header, error)) {
            std::fprintf(stderr, "neon-sim: %s\n", error.c_str());
            return 2;
        }
        engine_platform = &recorder.Wrap(platform);
    }
    neon::Game_App& app = game.Make(options.Game, engine_platform);
    if (recorder.Is_Open()) {
        recorder.Attach(app.Get_Engine());
        app.Set_Recorder(&recorder);
        app.Set_Store_Decorator([&recorder](std::unique_ptr<eng::Key_Value_Store> store) {
            return recorder.Wrap_Store(std::move(store));
        });
    } else if (replaying) {
        app.Set_Store_Decorator(
            [&replay](std::unique_ptr<eng::Key_Value_Store>) { return replay.Initial_Store(); });
    }
    if (!app.Start(error)) {
        std::fprintf(stderr, "neon-sim: %s\n", error.c_str());
        return 1;
    }
    // Every way a run can end prints the same closing lines and closes the recording.
    auto finish = [&](int status) {
        // The hash walks the whole game: made only when something takes it.
        const bool hash_wanted = recorder.Is_Open() || options.Print_Hash || replaying;
        const std::string hash = hash_wanted ? neon::State_Hash::Hex(neon::State_Hash::Of(app)) : "";
        recorder.Finish(app.Get_Engine().Get_Time().Frame, hash);
        if (options.Print_State)
            std::cout << app.State().dump(2) << std::endl;
        if (options.Print_Hash || replaying)
            std::cout << "hash: " << hash << std::endl;
        if (replaying && replay.Has_End && replay.End_Hash != hash) {
            std::fprintf(stderr, "neon-sim: the replay ended with hash %s, the recording with %s\n",
                         hash.c_str(), eng::Log_Text::Escaped(replay.End_Hash).c_str());
            return 4;
        }
        return status;
    };

    if (options.Bot_Levels > 0) {
        neon::Level_Bot::Options bot;
        bot.Auto_Bend = neon::Orv::Game_Control->Auto_Bend;
        bool all_completed = true;
        for (const auto& report : neon::Level_Bot::Play(app, platform, options.Dt, options.Bot_Levels, bot)) {
            std::cout << report.Line << std::endl;
            all_completed = all_completed && report.Result == neon::Level_Bot::e_Result::Completed;
        }
        if (!app.Content_Error().empty())
            return Content_Failed(app);
        return finish(all_completed ? 0 : 3);
    }

    if (replaying) {
        if (!replay.Play(app, platform, error)) {
            std::fprintf(stderr, "neon-sim: %s: %s\n", options.Replay_Path.c_str(), error.c_str());
            return 4;
        }
        return finish(0);
    }

    long long frames = 0;
    if (!script.Steps().empty() && !script.Run(app, platform, options.Dt, frames, error)) {
        if (!app.Content_Error().empty())
            return Content_Failed(app);
        std::fprintf(stderr, "neon-sim: %s: %s\n", options.Script_Path.c_str(), error.c_str());
        return 2;
    }
    const long long total = options.Frames >= 0 ? options.Frames : (script.Steps().empty() ? 600 : frames);
    while (frames < total && app.Content_Error().empty()) {
        platform.Advance_Clock(options.Dt);
        app.Tick(options.Dt);
        ++frames;
    }
    if (!app.Content_Error().empty())
        return Content_Failed(app);
    return finish(0);
}
