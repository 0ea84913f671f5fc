// neon: the desktop game — the same start-up as the headless runner, shown in an SDL window.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/Desktop_Options.h"
#include "app/Game_App.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "backends/sdl2/Desktop_Platform.h"
#include "backends/sdl2/Desktop_Presenter.h"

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
    neon::Game_App app(platform, options.Common.Game);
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
    if (options.Common.Auto_Bend >= 0) neon::Orv::Game_Control->Set_Auto_Bend(options.Common.Auto_Bend);

    const long long total = options.Fixed_Step ? options.Common.Frames : -1;
    double last = platform.Real_Time();
    for (long long frame = 0; !platform.Quit_Requested() && (total < 0 || frame < total); ++frame) {
        float dt = options.Common.Dt;
        if (!options.Fixed_Step) {
            const double now = platform.Real_Time();
            dt = static_cast<float>(now - last);
            last = now;
        }
        if (!options.Screenshot_Path.empty() && frame == total - 1)
            presenter.Capture_Next_Frame();
        presenter.Frame(dt);
    }

    int status = 0;
    if (!options.Screenshot_Path.empty()) {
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
