// Frames of real play (goals: one frame of a three-tube level with the heater held and automatic
// bending on <= 11 us; an idle frame of that level <= 3 us; a whole level played by the bot
// <= 20 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Game_App.h"
#include "app/Level_Bot.h"
#include "backends/headless/Headless_Platform.h"
#include "core/Game_Control.h"
#include "core/Level_Control.h"
#include "core/Orv.h"
#include "crafting/Heater_Control.h"
#include "crafting/Player_Control.h"
#include "engine/render/Camera.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// The star, the shipped sign with three tubes. Levels are found by scene, never by index: the
// lists are reordered whenever levels are added.
constexpr const char* kStar_Scene = "level_07";
constexpr size_t kStar_Tubes = 3;

neon::Game_App_Config Config() {
    neon::Game_App_Config config;
    config.Content_Root = std::string(NEON_SOURCE_DIR) + "/content";
    config.Save_Path = ":memory:";
    return config;
}

// The index of `scene` in the level list the game starts with, or -1.
int Level_Index_Of(const std::string& scene) {
    eng::Headless_Platform platform;
    neon::Game_App app(platform, Config());
    std::string error;
    if (!app.Start(error)) return -1;
    const auto& levels = neon::Orv::Game_Control->Levels;
    const auto at = std::find(levels.begin(), levels.end(), scene);
    return at == levels.end() ? -1 : static_cast<int>(at - levels.begin());
}

// The game playing `scene` with `tubes` tubes, or null with `error` saying why.
std::unique_ptr<neon::Game_App> Start(eng::Headless_Platform& platform, const std::string& scene, size_t tubes,
                                      std::string& error) {
    const int level = Level_Index_Of(scene);
    if (level < 0) {
        error = "no level list holds " + scene;
        return nullptr;
    }
    neon::Game_App_Config config = Config();
    config.Start_Level = level;
    auto app = std::make_unique<neon::Game_App>(platform, config);
    if (!app->Start(error)) return nullptr;
    for (int i = 0; i < 600 && !(neon::Orv::Game_Control->Playing && neon::Orv::Level_Control); ++i) {
        platform.Advance_Clock(kDt);
        app->Tick(kDt);
    }
    if (!neon::Orv::Player_Control || neon::Orv::Game_Control->Current_Scene_Name != scene) {
        error = scene + " did not start";
        return nullptr;
    }
    const size_t found = neon::Orv::Player_Control->Pipe_Controls.size();
    if (found != tubes) {
        error = scene + " has " + std::to_string(found) + " tubes, not " + std::to_string(tubes);
        return nullptr;
    }
    return app;
}

// Benchmark cannot stop the run from inside a benchmark, so a missing level is said on stderr as
// well as in the benchmark's own error, where a report reading only the figures would miss it.
void Fail(benchmark::State& state, const std::string& error) {
    std::fprintf(stderr, "neon-bench: %s\n", error.c_str());
    state.SkipWithError(error.c_str());
}

void BM_Play_Frame_Heater_Held_Three_Tubes(benchmark::State& state) {
    eng::Headless_Platform platform;
    std::string error;
    auto app = Start(platform, kStar_Scene, kStar_Tubes, error);
    if (!app) return Fail(state, error);
    neon::Player_Control& player = *neon::Orv::Player_Control;
    neon::Heater_Control* heater = nullptr;
    for (auto* h : neon::Orv::Game_Control->Heaters_Root->Get_Components_In_Children<neon::Heater_Control>())
        if (h->State == neon::Unlockabe_Item::e_Item_State::In_Use) heater = h;
    eng::Camera* camera = eng::Camera::Main(app->Get_Engine());
    if (!heater || !camera) return state.SkipWithError("no heater or camera");
    const eng::Vec3 at = camera->World_To_Screen(heater->Object().Position());
    platform.Pointer_Down({at.x, at.y});
    platform.Advance_Clock(kDt);
    app->Tick(kDt);
    // Hold the heater beside the tube (in reach of its zone's edge) and wiggle, so bones come and go.
    auto* tube = player.Active_Pipe_Control->Get_Component<neon::ProceduralCylinder>();
    const eng::Vec3 near = camera->World_To_Screen(tube->Get_Bone_Position(2) + eng::Vec3(1.0f, 0, 0));
    platform.Pointer_Drag({near.x - at.x, near.y - at.y});
    float sign = 1;
    int held = 0;
    for (auto _ : state) {
        platform.Pointer_Drag({2.0f * sign, 0});
        sign = -sign;
        platform.Advance_Clock(kDt);
        app->Tick(kDt);
        // A real hold lasts a second or so before the glass bursts or the heater is let go: start
        // the hold again then, so the measure stays that of play rather than of a pathological hold.
        if (++held == 60) {
            state.PauseTiming();
            held = 0;
            player.Active_Pipe_Control->Cool_Bones();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Play_Frame_Heater_Held_Three_Tubes)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same level with nobody touching it: what the engine and the game cost per frame at rest.
void BM_Play_Frame_Idle(benchmark::State& state) {
    eng::Headless_Platform platform;
    std::string error;
    auto app = Start(platform, kStar_Scene, kStar_Tubes, error);
    if (!app) return Fail(state, error);
    for (int i = 0; i < 120; ++i) {  // let the level's arrival settle (fades, tweens)
        platform.Advance_Clock(kDt);
        app->Tick(kDt);
    }
    for (auto _ : state) {
        platform.Advance_Clock(kDt);
        app->Tick(kDt);
    }
}
BENCHMARK(BM_Play_Frame_Idle)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Play_Whole_Level_By_Bot(benchmark::State& state, const char* scene, size_t tubes) {
    for (auto _ : state) {
        state.PauseTiming();
        eng::Headless_Platform platform;
        std::string error;
        auto app = Start(platform, scene, tubes, error);
        if (!app) return Fail(state, error);
        state.ResumeTiming();
        const auto reports = neon::Level_Bot::Play(*app, platform, kDt, 1, {});
        if (reports.empty() || reports[0].Result != neon::Level_Bot::e_Result::Completed)
            return state.SkipWithError("the bot did not complete the level");
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
// The first level of the list (one tube) and the star.
BENCHMARK_CAPTURE(BM_Play_Whole_Level_By_Bot, level_01, "level_01", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Play_Whole_Level_By_Bot, level_07, kStar_Scene, kStar_Tubes)->Unit(benchmark::kMillisecond);

}  // namespace
