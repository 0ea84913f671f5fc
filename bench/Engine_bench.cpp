// Engine frame and scene-load costs (goals: <= 20 ns per component update; a level scene loads in <= 1 ms).
#include <benchmark/benchmark.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"

namespace {

struct Spinner : eng::Component {
    ENG_COMPONENT(Spinner)
    float Angle = 0;
    float Speed = 70;
    void Update() override { Angle += Speed * Get_Engine().Get_Time().Delta; }
};
void Spinner::Describe(eng::Field_List<Spinner>& f) { f("Speed", &Spinner::Speed); }
ENG_REGISTER_COMPONENT(Spinner);

// One frame of 1,000 objects, each with one updating component, in a small hierarchy.
void BM_Engine_Tick_1000_Updating_Components(benchmark::State& state) {
    eng::Headless_Platform platform;
    eng::Engine engine(platform);
    constexpr int kObjects = 1000;
    eng::Scene_Object* parent = nullptr;
    for (int i = 0; i < kObjects; ++i) {
        auto& o = engine.Create_Object("o" + std::to_string(i), i % 10 == 0 ? nullptr : parent);
        if (i % 10 == 0)
            parent = &o;
        o.Add_Component<Spinner>();
    }
    engine.Tick(1.0f / 60);  // starts everything
    for (auto _ : state) {
        platform.Advance_Clock(1.0 / 60);
        engine.Tick(1.0f / 60);
    }
    state.counters["per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Engine_Tick_1000_Updating_Components);

// Building, waking and destroying a shipped level scene from its file (the parse included).
void BM_Engine_Load_Level_Scene(benchmark::State& state) {
    eng::Headless_Platform platform;
    eng::Engine_Config config;
    config.Content_Root = std::string(NEON_SOURCE_DIR) + "/content";
    eng::Engine engine(platform, config);
    for (auto _ : state) {
        eng::Scene& scene = engine.Scenes().Create_Scene("bench");
        for (eng::Scene_Object* root : engine.Loader().Load_Scene_File("level_01", scene)) engine.Wake(*root);
        state.PauseTiming();
        engine.Scenes().Unload_Scene_Async(scene);
        engine.Tick(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Engine_Load_Level_Scene)->Unit(benchmark::kMicrosecond);

}  // namespace
