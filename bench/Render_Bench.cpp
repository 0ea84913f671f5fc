// Skinning cost of a tube-sized mesh: what the headless runner and the tube's look-ups pay per call.
#include <benchmark/benchmark.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/scene/Engine.h"

namespace {

// A chain of `bones` bones with 9 vertices per ring and 3 rings per bone, each vertex on two bones.
void BM_Skin_Tube(benchmark::State& state) {
    const int bones = static_cast<int>(state.range(0));
    eng::Headless_Platform platform;
    eng::Engine engine(platform);
    eng::Scene_Object& tube = engine.Create_Object("Tube");
    std::vector<eng::Ref<eng::Scene_Object>> chain;
    eng::Scene_Object* parent = &tube;
    for (int i = 0; i < bones; ++i) {
        eng::Scene_Object& b = engine.Create_Object("Bone_" + std::to_string(i), parent);
        if (i > 0)
            b.Set_Local_Position({0, 0.3f, 0});
        chain.push_back(&b);
        parent = &b;
    }
    std::vector<eng::Vec3> positions;
    std::vector<eng::Bone_Weight> weights;
    const int rows = bones * 3 + 1;
    for (int k = 0; k < rows; ++k)
        for (int l = 0; l < 9; ++l) {
            const float a = static_cast<float>(l) * 6.2831855f / 8.0f;
            positions.push_back({0.2f * std::cos(a), 0.1f * static_cast<float>(k), 0.2f * std::sin(a)});
            const int upper = std::min(k / 3, bones - 1);
            weights.push_back({upper, 0.6f, std::max(0, upper - 1), 0.4f});
        }
    std::vector<eng::Mat4> bind;
    for (auto& b : chain) bind.push_back(b->World_To_Local() * tube.Local_To_World());
    auto mesh = std::make_shared<eng::Mesh>("tube");
    mesh->Set_Positions(positions);
    mesh->Set_Bone_Weights(weights);
    mesh->Set_Bind_Poses(bind);
    auto& renderer = tube.Add_Component<eng::Skinned_Mesh_Renderer>();
    renderer.Shared_Mesh = mesh;
    renderer.Bones = chain;
    for (auto& b : chain) b->Set_Local_Euler_Angles({0, 0, 5});

    std::vector<eng::Vec3> out;
    float angle = 5;
    for (auto _ : state) {
        // A bend between calls, as in play, so the bone matrices really are recomputed.
        angle = angle > 20 ? 5 : angle + 0.5f;
        chain[bones / 2]->Set_Local_Euler_Angles({0, 0, angle});
        renderer.Compute_Skinned_Positions(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(positions.size()));
}
BENCHMARK(BM_Skin_Tube)->Arg(10)->Arg(40);

}  // namespace
