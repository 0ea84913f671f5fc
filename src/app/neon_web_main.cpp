// neon-web: the game in a browser page — the same start-up as the desktop, on the web platform, one
// frame per animation frame. Options come from the page's address (?level=2&glow, see shell.html)
// as the runner's --seed, --save, --level, --log, --autobend and --ads, plus --glow and --passtimes.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Game_App.h"
#include "app/Sim_Options.h"
#include "app/Touch_Bot.h"
#include "backends/web/Web_Platform.h"
#include "backends/web/Web_Presenter.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "core/Settings.h"
#include "crafting/Heater_Control.h"
#include "crafting/Player_Control.h"
#include "engine/render/Camera.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"

namespace {

// clang-format off
EM_JS(void, neon_page_error, (const char* message), {
    var text = UTF8ToString(message);
    console.error("neon: " + text);
    if (Module.neonFatal) Module.neonFatal(text);
});
EM_JS(void, neon_page_no_webgl2, (), {
    console.error("neon: this browser gives no WebGL2 context");
    if (Module.neonNoWebGL2) Module.neonNoWebGL2();
});
EM_JS(void, neon_page_ready, (), {
    if (Module.neonReady) Module.neonReady();
});
// "running", "suspended" (waiting for the first tap) or "none" (no audio device).
EM_JS(char*, neon_audio_state, (), {
    var state = typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx ? AL.currentCtx.audioCtx.state : "none";
    var size = lengthBytesUTF8(state) + 1;
    var out = _malloc(size);
    stringToUTF8(state, out, size);
    return out;
});
// clang-format on

struct Web_Game {
    eng::Web_Platform Platform;
    std::unique_ptr<neon::Game_App> App;
    std::unique_ptr<eng::Web_Presenter> Presenter;
    bool Ready_Told = false;
    // When each step of the start-up ended, in milliseconds since the page began to load, for
    // the start-up report of the browser tests.
    nlohmann::json Startup = nlohmann::json::object();
    void Mark(const char* step) { Startup[step] = emscripten_get_now(); }
};

Web_Game* g_game = nullptr;

void Frame(void* user) {
    auto* game = static_cast<Web_Game*>(user);
    game->Presenter->Frame();
    if (!game->Ready_Told && game->Presenter->Stats().First_Frame_Time >= 0) {
        game->Ready_Told = true;
        game->Mark("first_frame");
        neon_page_ready();
    }
}

}  // namespace

// The page (and the browser tests) read the game's state and the frame rate through these.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* neon_state() {
    static std::string text;
    if (!g_game || !g_game->App)
        return "{}";
    nlohmann::json s = g_game->App->State();
    const eng::Web_Frame_Stats& f = g_game->Presenter->Stats();
    s["fps"] = f.Frames_Per_Second();
    s["measured_frames"] = f.Frames;
    s["unchanged_frames"] = f.Unchanged;
    s["partly_drawn_frames"] = f.Partly_Drawn;
    // The mean share of the pixels drawn again in the frames that drew the scene, or the canvas.
    s["scene_drawn_share"] = f.Scene_Frames > 0 ? f.Scene_Share / f.Scene_Frames : 0.0;
    s["canvas_drawn_share"] = f.Canvas_Frames > 0 ? f.Canvas_Share / f.Canvas_Frames : 0.0;
    s["render_share"] = f.Total > 0 ? f.Render / f.Total : 0.0;
    s["game_share"] = f.Total > 0 ? f.Game / f.Total : 0.0;
    s["first_frame_time"] = f.First_Frame_Time;
    s["paused"] = g_game->Platform.Paused();
    s["vibrations"] = g_game->Presenter->Vibration().Played();
    char* audio = neon_audio_state();
    s["audio"] = audio;
    std::free(audio);
    s["glow"] = g_game->Presenter->Renderer().Glow_Was_On();
    s["store_healthy"] = g_game->App->Get_Engine().Store().Is_Healthy();
    s["store_problem"] = g_game->App->Get_Engine().Store().Problem();
    s["startup_ms"] = g_game->Startup;
    // With ?passtimes: the seconds each drawing pass took, summed over `timed_frames` (the GPU is
    // waited for after each pass, which slows the frames down).
    const eng::Pass_Timer& timer = g_game->Presenter->Renderer().Timer();
    if (timer.Enabled()) {
        nlohmann::json passes = nlohmann::json::object();
        for (const auto& pass : timer.Passes()) passes[pass.Name] = pass.Seconds;
        s["pass_seconds"] = passes;
        s["timed_frames"] = timer.Frames();
    }
    text = s.dump();
    return text.c_str();
}

// Where a player would put a finger to heat the active tube, in CSS pixels of the canvas: the heater
// in use, the path that carries its flame along the tube from the base, the glass along that path
// and a stretch of glass beyond it. {} while no level is played.
EMSCRIPTEN_KEEPALIVE const char* neon_heating_path() {
    static std::string text;
    nlohmann::json j = nlohmann::json::object();
    neon::Player_Control* player = neon::Orv::Player_Control;
    neon::Game_Control* game = neon::Orv::Game_Control;
    const eng::Camera* camera =
        g_game && g_game->App ? eng::Camera::Main(g_game->App->Get_Engine()) : nullptr;
    neon::ProceduralCylinder* tube =
        player && player->Active_Pipe_Control
            ? player->Active_Pipe_Control->Get_Component<neon::ProceduralCylinder>()
            : nullptr;
    neon::Heater_Control* heater = nullptr;
    if (game && game->Heaters_Root)
        for (auto* h : game->Heaters_Root->Get_Components_In_Children<neon::Heater_Control>())
            if (h->State == neon::Unlockabe_Item::e_Item_State::In_Use)
                heater = h;
    if (camera && tube && heater && heater->Heat_Point && tube->Bone_Count >= 6) {
        const eng::Letterbox& screen = g_game->Platform.Screen_Map();
        auto css = [&](eng::Vec3 world) {
            const eng::Vec3 s = camera->World_To_Screen(world);
            const eng::Vec2 w = screen.Logical_To_Window({s.x, s.y});
            return nlohmann::json::array({w.x, w.y});
        };
        const eng::Vec3 offset = heater->Heat_Point->Position() - heater->Object().Position();
        j["heater"] = css(heater->Object().Position());
        nlohmann::json path = nlohmann::json::array();
        for (int bone = 0; bone <= 4; ++bone) path.push_back(css(tube->Get_Bone_Position(bone) - offset));
        j["path"] = path;
        j["glass"] = css(tube->Get_Bone_Position(4) +
                         0.5f * (tube->Get_Bone_Position(5) - tube->Get_Bone_Position(4)));
        // The glass the flame passes over on that path, where the camera shows it, and the
        // colours it shows cold and hot.
        nlohmann::json glass = nlohmann::json::array();
        for (int bone = 1; bone <= 4; ++bone) glass.push_back(css(tube->Get_Bone_Position(bone)));
        j["heated_glass"] = glass;
        if (const neon::Settings* settings = neon::Orv::Settings) {
            auto rgb = [](eng::Color32 c) { return nlohmann::json::array({c.r, c.g, c.b}); };
            j["cold_color"] = rgb(settings->Default_Vertex_Color);
            j["hot_color"] = rgb(settings->Hot_Vertex_Color);
        }
        j["heater_selected"] = player->Heater_Selected;
    }
    text = j.dump();
    return text.c_str();
}

// For the browser tests and for trying saves by hand: sets the coins and the level index and saves
// them through the game's own save point. Returns whether the store took the save.
EMSCRIPTEN_KEEPALIVE int neon_save_progress(int coins, int level_index) {
    neon::Game_Control* game = neon::Orv::Game_Control;
    if (!game)
        return 0;
    game->Coins = coins;
    game->Current_Level_Index = level_index;
    game->Save_Game_Data();
    return g_game->App->Get_Engine().Store().Problem().empty() ? 1 : 0;
}

// For the browser tests: one step of the level bot on the game as it stands, with the touches its
// finger made, in CSS pixels of the canvas, for the test to perform as real touch events:
// {"phase": "playing", "frame": 120, "touches": [["down", x, y], ["move", x, y], ["up", x, y]]}.
EMSCRIPTEN_KEEPALIVE const char* neon_bot_touches() {
    static std::string text;
    static std::unique_ptr<neon::Touch_Bot> bot;
    if (!g_game || !g_game->App)
        return "{}";
    if (!bot)
        bot = std::make_unique<neon::Touch_Bot>(g_game->App->Get_Engine(), g_game->Platform.Screen_Map());
    std::vector<neon::Touch_Bot::Touch> touches;
    const neon::Touch_Bot::e_Phase phase = bot->Step(touches);
    nlohmann::json j;
    j["phase"] = neon::Touch_Bot::Phase_Name(phase);
    j["frame"] = g_game->App->Get_Engine().Get_Time().Frame;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& t : touches) {
        const char* kind = t.Type == eng::Pointer_Event::Kind::Down ? "down"
                           : t.Type == eng::Pointer_Event::Kind::Up ? "up"
                                                                    : "move";
        list.push_back(nlohmann::json::array({kind, t.Window.x, t.Window.y}));
    }
    j["touches"] = list;
    text = j.dump();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE double neon_frame() {
    return g_game && g_game->App ? static_cast<double>(g_game->App->Get_Engine().Get_Time().Frame) : -1.0;
}

EMSCRIPTEN_KEEPALIVE void neon_reset_stats() {
    if (g_game && g_game->Presenter)
        g_game->Presenter->Reset_Stats();
}

}  // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The page's own options; the rest are the runner's.
    auto take = [&args](const char* option) {
        const bool given = std::find(args.begin(), args.end(), option) != args.end();
        args.erase(std::remove(args.begin(), args.end(), option), args.end());
        return given;
    };
    const bool force_glow = take("--glow");
    const bool pass_times = take("--passtimes");
    neon::Sim_Options options;
    options.Game.Content_Root = "/content";
    std::string error;
    if (!neon::Sim_Options::Parse(args, options, error) || !options.Script_Path.empty() ||
        options.Bot_Levels > 0) {
        neon_page_error(("bad page option: " +
                         (error.empty() ? std::string("--script and --bot are for the runner") : error))
                            .c_str());
        return 2;
    }

    // As on the desktop, a simulated advert shows as a card the player closes, unless ?ads= says
    // what the simulated player does.
    options.Game.Advert_Cards = !options.Ads_Given;

    g_game = new Web_Game();  // lives as long as the page
    g_game->Mark("main");
    // A browser that has just started can take half a second or more (on a software renderer)
    // before it makes a GL context, and the page waits for it. The scene and the font need none:
    // they are made first, so that the wait is shorter by what they took.
    g_game->App = std::make_unique<neon::Game_App>(g_game->Platform, options.Game);
    g_game->Presenter = std::make_unique<eng::Web_Presenter>(g_game->Platform, g_game->App->Get_Engine());
    if (!g_game->App->Start(error) || !g_game->Presenter->Prepare(error)) {
        neon_page_error(error.c_str());
        return 1;
    }
    g_game->Mark("scene_and_font");
    if (!g_game->Platform.Open()) {
        neon_page_no_webgl2();
        return 3;
    }
    g_game->Mark("context");
    if (!g_game->Presenter->Init(error)) {
        neon_page_error(error.c_str());
        return 1;
    }
    g_game->Mark("renderer");
    g_game->Presenter->Renderer().Set_Force_Glow(force_glow);
    g_game->Presenter->Renderer().Timer().Set_Enabled(pass_times);
    // Never returns: the browser calls Frame once per display refresh from here on.
    emscripten_set_main_loop_arg(Frame, g_game, 0, true);
    return 0;
}
