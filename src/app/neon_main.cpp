// neon: the desktop game — the same start-up as the headless runner, shown in an SDL window.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/Desktop_Options.h"
#include "app/Game_App.h"
#include "app/Injected_Platform.h"
#include "app/Level_Bot.h"
#include "app/Screenshot_Series.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "backends/sdl2/Desktop_Platform.h"
#include "backends/sdl2/Desktop_Presenter.h"
#include "engine/services/Analytics_File_Writer.h"

namespace {
constexpr int kLinger_Frames = 120;  // frames drawn after the bot is done
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    neon::Desktop_Options options;
    std::string error;
    if (!neon::Desktop_Options::Parse(args, options, error)) {
        std::fprintf(stderr, "neon: %s\n%s", error.c_str(), neon::Desktop_Options::Usage().c_str());
        return 2;
    }
    if (options.Common.Help) {
        std::fputs(neon::Desktop_Options::Usage().c_str(), stdout);
        return 0;
    }

    eng::Desktop_Platform platform;
    eng::Window_Options window;
    window.Width = options.Window_Width;
    window.Height = options.Window_Height;
    window.Vsync = options.Vsync;
    if (!platform.Open(window)) {
        std::fprintf(stderr, "neon: no display to open a window on (%s)\n", platform.Problem().c_str());
        return 3;
    }
    const neon::Screenshot_Series series(options.Screenshot_Every, options.Screenshot_Dir);
    if (!series.Prepare(error)) {
        std::fprintf(stderr, "neon: %s\n", error.c_str());
        return 2;
    }
    // With --bot the game's pointer comes from the bot, not from the mouse.
    neon::Injected_Platform bot_input(platform);
    const bool bot = options.Common.Bot_Levels > 0;
    // The desktop shows adverts as cards the player closes (the bot, as on the runner, lets the
    // --ads policy decide), and keeps analytics in the data folder.
    neon::Game_App_Config game = options.Common.Game;
    game.Advert_Cards = !options.Common.Ads_Given && !bot;
    if (game.Analytics_Path.empty()) game.Analytics_Path = eng::Analytics_File_Writer::Default_Path(game.App_Folder);
    neon::Game_App app(bot ? static_cast<eng::Platform&>(bot_input) : platform, game);
    eng::Desktop_Presenter presenter(platform, app.Get_Engine());
    if (!presenter.Init(error)) {
        std::fprintf(stderr, "neon: %s\n", error.c_str());
        return 1;
    }
    presenter.Renderer().Set_Force_Glow(options.Force_Glow);
    if (!app.Start(error)) {
        std::fprintf(stderr, "neon: %s\n", error.c_str());
        return 1;
    }

    int status = 0;
    long long frame = 0;
    double last = platform.Real_Time();
    // One drawn frame; `capture_last` also keeps its picture for --screenshot.
    auto run_frame = [&](bool capture_last) {
        float dt = options.Common.Dt;
        if (!options.Fixed_Step) {
            const double now = platform.Real_Time();
            dt = static_cast<float>(now - last);
            last = now;
        }
        ++frame;
        const bool series_due = series.Due(frame);
        if (series_due || capture_last)
            presenter.Capture_Next_Frame();
        presenter.Frame(dt);
        if (series_due) {
            const std::string path = series.Path_For(frame).string();
            if (!presenter.Renderer().Captured().Save_Png(path, error)) {
                std::fprintf(stderr, "neon: %s\n", error.c_str());
                status = 1;
            }
        }
    };

    if (bot) {
        neon::Level_Bot::Options bot_options;
        bot_options.Auto_Bend = neon::Orv::Game_Control->Auto_Bend;
        // A paused game stands still, so the bot waits with it; a closed window ticks no more,
        // which lets the bot's waits run out at once.
        auto bot_frame = [&] {
            do {
                if (platform.Quit_Requested())
                    return;
                run_frame(false);
            } while (platform.Paused());
        };
        bool all_completed = true;
        for (const auto& report : neon::Level_Bot::Play(app, bot_input, bot_frame, options.Common.Dt,
                                                        options.Common.Bot_Levels, bot_options)) {
            std::cout << report.Line << std::endl;
            all_completed = all_completed && report.Result == neon::Level_Bot::e_Result::Completed;
        }
        if (platform.Quit_Requested())
            std::cout << "the window was closed before the bot was done" << std::endl;
        if (!all_completed)
            status = 3;
        // The last sign lights up after the bot's last touch: stay two seconds to show it.
        for (int i = 0; i < kLinger_Frames && !platform.Quit_Requested(); ++i)
            run_frame(!options.Screenshot_Path.empty() && i == kLinger_Frames - 1);
    } else {
        const long long total = options.Fixed_Step ? options.Common.Frames : -1;
        while (!platform.Quit_Requested() && (total < 0 || frame < total))
            run_frame(!options.Screenshot_Path.empty() && frame == total - 1);
    }

    if (!options.Screenshot_Path.empty() && !presenter.Renderer().Captured().Empty()) {
        if (presenter.Renderer().Captured().Save_Png(options.Screenshot_Path, error)) {
            std::printf("Screenshot saved: %s\n", options.Screenshot_Path.c_str());
        } else {
            std::fprintf(stderr, "neon: %s\n", error.c_str());
            status = 1;
        }
    }
    if (options.Print_Stats) {
        const auto& s = presenter.Stats();
        std::printf(
            "frames: %d\nframes per second: %.1f\ngame code share of frame: %.2f %%\ndrawing share of frame: "
            "%.2f %%\n",
            s.Frames, s.Frames_Per_Second(), s.Game_Share() * 100.0,
            s.Total > 0 ? s.Render / s.Total * 100.0 : 0.0);
    }
    if (options.Common.Print_State)
        std::cout << app.State().dump(2) << std::endl;
    return status;
}
