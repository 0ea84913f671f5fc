// Tube costs (goal: Rebuild() of the default tube <= 10 µs), cold and cached, and one heating step.
#include <benchmark/benchmark.h>

#include "backends/headless/Headless_Platform.h"
#include "core/Orv.h"
#include "core/Settings.h"
#include "engine/physics/Physics_World.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/scene/Engine.h"
#include "tube/ProceduralCylinder.h"
#include "tube/Tube_Geometry_Cache.h"

namespace {

struct Tube_World {
    eng::Headless_Platform platform;
    eng::Engine engine{platform};
    neon::ProceduralCylinder* tube = nullptr;

    Tube_World() {
        engine.Extension<eng::Physics_World>();  // bones join it, as in a level
        neon::Orv::Settings = &engine.Create_Object("Main").Add_Component<neon::Settings>();
        auto& o = engine.Create_Object("Pipe");
        o.Add_Component<eng::Skinned_Mesh_Renderer>();
        tube = &o.Add_Component<neon::ProceduralCylinder>();
        tube->Data_String = "0|0|0|0|0|0|15|15|0|0|30|0|0";
        tube->Rebuild();
        engine.Tick(1.0f / 60);
    }
    ~Tube_World() { neon::Orv::Clear(); }
};

// The default tube (8 sides, 10 bones of 3 segments: 279 vertices, 1476 indices) with a shape to
// re-apply: mesh, tangents, colours, bone chain with volumes, weights and bind poses.
void BM_Tube_Rebuild_Default(benchmark::State& state) {
    Tube_World world;
    for (auto _ : state) {
        world.tube->Rebuild();
        benchmark::DoNotOptimize(world.tube->mesh.get());
    }
}
BENCHMARK(BM_Tube_Rebuild_Default);

// The same with the layout generated afresh every time (a tube size seen for the first time).
void BM_Tube_Rebuild_Default_Uncached(benchmark::State& state) {
    Tube_World world;
    auto& cache = world.engine.Extension<neon::Tube_Geometry_Cache>();
    for (auto _ : state) {
        cache.Clear();
        world.tube->Rebuild();
        benchmark::DoNotOptimize(world.tube->mesh.get());
    }
}
BENCHMARK(BM_Tube_Rebuild_Default_Uncached);

// One frame of the heater on one bone: recolour its vertices and upload the colours.
void BM_Tube_Heat_Bone(benchmark::State& state) {
    Tube_World world;
    const eng::Scene_Object* bone = world.tube->Bones[4].Get();
    for (auto _ : state) {
        world.tube->Heat_Bone(bone);
        world.tube->Bone_Temperatures[4] = 1.5f;  // stay below the burst
        world.tube->Hot_Bones.clear();
    }
}
BENCHMARK(BM_Tube_Heat_Bone);

}  // namespace
