// Effects costs per frame: a particle system at a steady thousand particles, a thousand running tweens,
// and five hundred looping animators with tracks.
#include <benchmark/benchmark.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/fx/Animator.h"
#include "engine/fx/Particle_System.h"
#include "engine/fx/Tween_System.h"
#include "engine/scene/Engine.h"

namespace {

// Times single engine ticks of 1/60 s under three separate effect loads. Each benchmark builds its
// own headless platform and engine before its loop, so no load carries over into another. The
// tween case also does work inside the loop, with the timer paused around it.
constexpr float kFrame = 1.0f / 60;

void BM_Effects_Particles_Steady_1000(benchmark::State& state) {
    eng::Headless_Platform platform;
    eng::Engine engine(platform);
    auto& p = engine.Create_Object("Fountain").Add_Component<eng::Particle_System>();
    // 2000 per second living 0.5 s settles near 1000 alive, well under the cap of 2000, so the cap
    // does not shape the load.
    p.Emission_Rate = 2000;
    p.Lifetime = 0.5f;
    p.Max_Particles = 2000;
    p.Gravity_Modifier = 1;
    // 60 ticks make one second, two full lifetimes, so births and deaths balance before timing
    // starts.
    for (int i = 0; i < 60; ++i) engine.Tick(kFrame);  // fill to the steady count
    for (auto _ : state) engine.Tick(kFrame);
    state.counters["particles"] = p.Particle_Count();
    // Inverting the rate gives seconds per particle: elapsed time divided by iterations times the
    // final count.
    state.counters["per_particle"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * p.Particle_Count(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Effects_Particles_Steady_1000);

void BM_Effects_Tweens_1000(benchmark::State& state) {
    eng::Headless_Platform platform;
    eng::Engine engine(platform);
    std::vector<eng::Scene_Object*> objects;
    for (int i = 0; i < 1000; ++i) objects.push_back(&engine.Create_Object("o"));
    eng::Tween_System& tweens = eng::Tween_System::Of(engine);
    for (auto _ : state) {
        state.PauseTiming();
        // At 1000 s long, no tween finishes within the one timed tick.
        for (eng::Scene_Object* o : objects) tweens.Move_Local(*o, eng::Vec3(1, 2, 3), 1000.0f);
        state.ResumeTiming();
        engine.Tick(kFrame);
        state.PauseTiming();
        // Without this, each iteration would leave its tweens to the next.
        tweens.Kill_All();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Effects_Tweens_1000);

void BM_Effects_Animators_500(benchmark::State& state) {
    eng::Headless_Platform platform;
    eng::Engine engine(platform);
    eng::Animator_State spin;
    spin.Name = "Spin";
    spin.Length = 0.5f;
    spin.Loop = true;
    eng::Animation_Track scale;
    scale.Property = "Local_Scale";
    // The last key falls at Length and equals the first, so the loop wraps without a jump in
    // scale.
    scale.Keys = {{0, {1, 1, 1}}, {0.25f, {2, 2, 2}}, {0.5f, {1, 1, 1}}};
    spin.Tracks = {scale};
    for (int i = 0; i < 500; ++i) {
        auto& a = engine.Create_Object("a").Add_Component<eng::Animator>();
        a.States = {spin};
        a.Play("Spin");
    }
    for (auto _ : state) engine.Tick(kFrame);
}
BENCHMARK(BM_Effects_Animators_500);

}  // namespace
