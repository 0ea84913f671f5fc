// neon-sim: the whole game on the headless backend, for tests, tools and CI.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Game_App.h"
#include "app/Level_Bot.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "app/Sim_Options.h"
#include "app/Sim_Script.h"
#include "backends/headless/Headless_Platform.h"
#include "backends/headless/Headless_Renderer.h"

int main(int argc, char** argv) {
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
    neon::Sim_Script script;
    if (!options.Script_Path.empty()) {
        std::ifstream in(options.Script_Path);
        if (!in) {
            std::fprintf(stderr, "neon-sim: cannot read script %s\n", options.Script_Path.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        if (!neon::Sim_Script::Parse(text.str(), script, error)) {
            std::fprintf(stderr, "neon-sim: %s: %s\n", options.Script_Path.c_str(), error.c_str());
            return 2;
        }
    }

    eng::Headless_Platform platform;
    eng::Headless_Renderer renderer;
    neon::Game_App app(platform, options.Game);
    app.Get_Engine().Set_Renderer(&renderer);
    if (!app.Start(error)) {
        std::fprintf(stderr, "neon-sim: %s\n", error.c_str());
        return 1;
    }

    if (options.Bot_Levels > 0) {
        neon::Level_Bot::Options bot;
        bot.Auto_Bend = neon::Orv::Game_Control->Auto_Bend;
        bool all_completed = true;
        for (const auto& report :
             neon::Level_Bot::Play(app, platform, options.Dt, options.Bot_Levels, bot)) {
            std::cout << report.Line << std::endl;
            all_completed = all_completed && report.Result == neon::Level_Bot::e_Result::Completed;
        }
        if (options.Print_State) std::cout << app.State().dump(2) << std::endl;
        return all_completed ? 0 : 3;
    }

    long long frames = 0;
    if (!script.Steps().empty() && !script.Run(app, platform, options.Dt, frames, error)) {
        std::fprintf(stderr, "neon-sim: %s: %s\n", options.Script_Path.c_str(), error.c_str());
        return 2;
    }
    const long long total = options.Frames >= 0 ? options.Frames : (script.Steps().empty() ? 600 : frames);
    while (frames < total) {
        platform.Advance_Clock(options.Dt);
        app.Tick(options.Dt);
        ++frames;
    }
    if (options.Print_State) std::cout << app.State().dump(2) << std::endl;
    return 0;
}
