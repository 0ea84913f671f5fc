// neon: the desktop game — the same start-up as the headless runner, shown in an SDL window.
#include <SDL2/SDL.h>

#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/Desktop_Options.h"
#include "app/Editor_Front.h"
#include "app/Editor_Platform.h"
#include "app/Level_Session.h"
#include "app/Game_App.h"
#include "app/Game_Clock_Platform.h"
#include "app/Injected_Platform.h"
#include "app/Build_Info.h"
#include "app/Input_Recorder.h"
#include "app/Level_Bot.h"
#include "app/State_Hash.h"
#include "app/Screenshot_Series.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "backends/sdl2/Desktop_Platform.h"
#include "backends/sdl2/Desktop_Presenter.h"
#include "engine/services/Analytics_File_Writer.h"

namespace {
constexpr int kLinger_Frames = 120;  // frames drawn after the bot is done

// The level editor's keys (README): SDL's key to what it asks the editor for.
bool Editor_Key(const SDL_Keysym& k, neon::Editor_Front::e_Key& out) {
    using K = neon::Editor_Front::e_Key;
    const bool ctrl = (k.mod & KMOD_CTRL) != 0;
    const bool shift = (k.mod & KMOD_SHIFT) != 0;
    switch (k.sym) {
        case SDLK_z: out = ctrl ? (shift ? K::Redo : K::Undo) : K::Undo; return ctrl;
        case SDLK_y: out = K::Redo; return ctrl;
        case SDLK_s: out = K::Save; return ctrl;
        case SDLK_TAB: out = K::Next_Tube; return true;
        case SDLK_n: out = K::New_Tube; return true;
        case SDLK_DELETE: out = K::Remove_Tube; return true;
        case SDLK_q: out = K::Turn_Left; return true;
        case SDLK_e: out = K::Turn_Right; return true;
        case SDLK_LEFT: out = K::Left; return true;
        case SDLK_RIGHT: out = K::Right; return true;
        case SDLK_UP: out = K::Up; return true;
        case SDLK_DOWN: out = K::Down; return true;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: out = K::More_Bones; return true;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: out = K::Fewer_Bones; return true;
        case SDLK_RIGHTBRACKET: out = K::Longer_Segments; return true;
        case SDLK_LEFTBRACKET: out = K::Shorter_Segments; return true;
        case SDLK_h: out = K::Heater; return true;
        case SDLK_g: out = K::Guide; return true;
        case SDLK_l: out = K::Next_Plug; return true;
        case SDLK_b: out = K::Next_Background; return true;
        case SDLK_d: out = K::Type_Data; return true;
        case SDLK_p: out = K::Play; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out = K::Enter; return true;
        case SDLK_BACKSPACE: out = K::Erase; return true;
        default: return false;
    }
}

// The seconds each frame moves the game on: --dt on a counted or bot run, else the real time since
// the frame before.
class Frame_Step {
public:
    Frame_Step(const neon::Desktop_Options& options, const eng::Platform& platform)
        : options_(options), platform_(platform), last_(platform.Real_Time()) {}
    float Next() {
        if (options_.Fixed_Step)
            return options_.Common.Dt;
        const double now = platform_.Real_Time();
        const float dt = static_cast<float>(now - last_);
        last_ = now;
        return dt;
    }

private:
    const neon::Desktop_Options& options_;
    const eng::Platform& platform_;
    double last_;
};

// --screenshot: writes the picture kept from the last frame, if any. False (said on stderr) when it
// cannot be written.
bool Save_Screenshot(const neon::Desktop_Options& options, eng::Desktop_Presenter& presenter) {
    if (options.Screenshot_Path.empty() || presenter.Renderer().Captured().Empty())
        return true;
    std::string error;
    if (!presenter.Renderer().Captured().Save_Png(options.Screenshot_Path, error)) {
        std::fprintf(stderr, "neon: %s\n", error.c_str());
        return false;
    }
    std::printf("Screenshot saved: %s\n", options.Screenshot_Path.c_str());
    return true;
}

// neon --edit NAME: the level editor in the window, over the game playing the edited level.
int Run_Level_Editor(const neon::Desktop_Options& options, eng::Desktop_Platform& platform) {
    std::string error;
    neon::Editor_Front* front = nullptr;
    neon::Editor_Platform routed(platform, front);
    neon::Game_App_Config game = options.Common.Game;
    game.Save_Path = ":memory:";  // editing and trying levels never touches the player's progress
    game.Only_Level = options.Common.Edit_Level;
    game.Advert_Cards = false;
    game.Ads = eng::Ad_Policy::None;
    neon::Game_App app(routed, game);
    eng::Desktop_Presenter presenter(platform, app.Get_Engine());
    if (!presenter.Init(error) || !app.Start(error)) {
        std::fprintf(stderr, "neon: %s\n", error.c_str());
        return 1;
    }
    neon::Level_Session session(app, game, options.Common.Dt);
    if (!session.Open(options.Common.Edit_Level, error)) {
        std::fprintf(stderr, "neon: %s\n", error.c_str());
        return 1;
    }
    // The game starts on the level as the editor has it, saved or not.
    app.Get_Engine().Scenes().Set_Scene_Text(session.Name(), session.Text(error));
    neon::Editor_Front editor(session, app);
    front = &editor;
    platform.On_Other_Event = [&editor](const SDL_Event& e) {
        neon::Editor_Front::e_Key key;
        if (e.type == SDL_KEYDOWN && Editor_Key(e.key.keysym, key))
            editor.On_Key(key, (e.key.keysym.mod & KMOD_SHIFT) != 0);
        else if (e.type == SDL_TEXTINPUT)
            editor.On_Text(e.text.text);
    };
    long long frame = 0;
    Frame_Step step(options, platform);
    const long long total = options.Fixed_Step ? options.Common.Frames : -1;
    while (!platform.Quit_Requested() && (total < 0 || frame < total)) {
        const float dt = step.Next();
        ++frame;
        if (!options.Screenshot_Path.empty() && frame == total)
            presenter.Capture_Next_Frame();
        editor.Frame();
        presenter.Frame(dt);
    }
    platform.On_Other_Event = nullptr;
    if (!Save_Screenshot(options, presenter))
        return 1;
    if (session.Editor().Changed())
        std::printf("the level had unsaved changes\n");
    return 0;
}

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
    if (!options.Common.Edit_Level.empty())
        return Run_Level_Editor(options, platform);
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
    if (game.Analytics_Path.empty())
        game.Analytics_Path = eng::Analytics_File_Writer::Default_Path(game.App);
    eng::Platform* game_platform = bot ? static_cast<eng::Platform*>(&bot_input) : &platform;
    // Counted frames and the bot run on the game's clock, as the headless runner does: the run
    // (adverts included) then goes the same way whatever the drawing costs. Play by hand keeps
    // real time.
    neon::Game_Clock_Platform game_clock(*game_platform);
    if (options.Fixed_Step)
        game_platform = &game_clock;
    // --record: the input the game polls (mouse, touch or bot) is written for a headless replay.
    neon::Input_Recorder recorder;
    if (!options.Common.Record_Path.empty()) {
        neon::Run_Header header;
        if (!neon::Run_Header::Of(game, header, error)) {
            std::fprintf(stderr, "neon: %s\n", error.c_str());
            return 2;
        }
        if (!recorder.Open(options.Common.Record_Path, header, error)) {
            std::fprintf(stderr, "neon: %s\n", error.c_str());
            return 2;
        }
        game_platform = &recorder.Wrap(*game_platform);
    }
    neon::Game_App app(*game_platform, game);
    if (recorder.Is_Open()) {
        recorder.Attach(app.Get_Engine());
        app.Set_Recorder(&recorder);
        app.Set_Store_Decorator([&recorder](std::unique_ptr<eng::Key_Value_Store> store) {
            return recorder.Wrap_Store(std::move(store));
        });
    }
    eng::Desktop_Presenter presenter(platform, app.Get_Engine());
    if (!presenter.Init(error)) {
        std::fprintf(stderr, "neon: %s\n", error.c_str());
        return 1;
    }
    presenter.Renderer().Set_Force_Glow(options.Force_Glow);
    presenter.Renderer().Timer().Set_Enabled(options.Pass_Times);
    if (!app.Start(error)) {
        std::fprintf(stderr, "neon: %s\n", error.c_str());
        return 1;
    }

    int status = 0;
    long long frame = 0;
    Frame_Step step(options, platform);
    // One drawn frame; `capture_last` also keeps its picture for --screenshot.
    auto run_frame = [&](bool capture_last) {
        const float dt = step.Next();
        ++frame;
        const bool series_due = series.Due(frame);
        if (series_due || capture_last)
            presenter.Capture_Next_Frame();
        const bool was_paused = platform.Paused(), was_muted = platform.Muted();
        if (!was_paused)
            game_clock.Advance(dt);  // a paused window does not tick
        presenter.Frame(dt);
        // Keys the window handled this frame are noted; they act from the next frame on.
        if (platform.Paused() != was_paused)
            recorder.Key(platform.Paused() ? "pause" : "resume");
        if (platform.Muted() != was_muted)
            recorder.Key(platform.Muted() ? "mute" : "unmute");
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

    if (!Save_Screenshot(options, presenter))
        status = 1;
    if (options.Print_Stats) {
        const auto& s = presenter.Stats();
        std::printf(
            "frames: %d\nframes per second: %.1f\ngame code share of frame: %.2f %%\ndrawing share of frame: "
            "%.2f %%\n",
            s.Frames, s.Frames_Per_Second(), s.Game_Share() * 100.0,
            s.Total > 0 ? s.Render / s.Total * 100.0 : 0.0);
    }
    if (options.Pass_Times) {
        const eng::Pass_Timer& timer = presenter.Renderer().Timer();
        // Per frame on average, and per frame the pass ran in: a scene that did not change is
        // not drawn again, so the second column is what a frame of a changing scene pays.
        std::printf("milliseconds per frame by pass (GPU waited for after each):\n");
        std::printf("  %-12s %7s %9s %7s\n", "", "average", "when run", "frames");
        double sum = 0;
        for (const auto& pass : timer.Passes()) {
            const double ms = timer.Frames() > 0 ? pass.Seconds * 1000.0 / timer.Frames() : 0.0;
            const double ran = pass.Frames > 0 ? pass.Seconds * 1000.0 / pass.Frames : 0.0;
            sum += ms;
            std::printf("  %-12s %7.2f %9.2f %7d\n", pass.Name.c_str(), ms, ran, pass.Frames);
        }
        std::printf("  %-12s %7.2f %9s %7d\n", "all passes", sum, "", timer.Frames());
    }
    if (options.Common.Print_State)
        std::cout << app.State().dump(2) << std::endl;
    const std::string hash = neon::State_Hash::Hex(neon::State_Hash::Of(app));
    recorder.Finish(app.Get_Engine().Get_Time().Frame, hash);
    if (options.Common.Print_Hash)
        std::cout << "hash: " << hash << std::endl;
    return status;
}
