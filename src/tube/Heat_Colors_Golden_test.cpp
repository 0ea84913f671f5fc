// The vertex colours of a long, varied heating session, bone by bone, against the colours the rules
// gave before the heat recolouring was made faster: any change of rounding, of the order of heat
// steps or of when a burst happens shows up here as a changed bone.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tube/ProceduralCylinder.h"
#include "tube/Tube_Test_Fixture.h"

namespace neon {
namespace {

struct Heat_Colors_Golden : testing::Tube_Fixture {
    // FNV-1a over the colours of each bone's vertices, folded in after every step.
    std::vector<uint64_t> hashes;
    ProceduralCylinder* tube = nullptr;

    void Fold(int step) {
        hashes.resize(tube->Bone_Vertices.size(), 14695981039346656037ull);
        for (size_t b = 0; b < tube->Bone_Vertices.size(); ++b) {
            uint64_t& h = hashes[b];
            auto mix = [&h](uint64_t byte) { h = (h ^ byte) * 1099511628211ull; };
            mix(static_cast<uint64_t>(step & 0xFF));
            for (int v : tube->Bone_Vertices[b]) {
                const eng::Color32 c = tube->Vertex_Colors[static_cast<size_t>(v)];
                mix(c.r), mix(c.g), mix(c.b), mix(c.a);
            }
        }
        ASSERT_EQ(tube->mesh->Colors(), tube->Vertex_Colors) << "step " << step;
    }
};

TEST_F(Heat_Colors_Golden, AHeatingSessionGivesTheSameColoursBoneByBone) {
    // Colours whose blends land on halves and odd fractions, and a tube whose vertices mix two
    // bones at uneven weights (five ring-to-ring segments per bone).
    settings->Default_Vertex_Color = {11, 203, 77, 255};
    settings->Hot_Vertex_Color = {254, 129, 2, 255};
    settings->Overheat_Vertex_Color = {90, 1, 255, 255};
    auto& o = engine.Create_Object("Pipe");
    o.Add_Component<eng::Skinned_Mesh_Renderer>();
    tube = &o.Add_Component<ProceduralCylinder>();
    tube->Bone_Count = 12;
    tube->Bone_Segment_Count = 5;
    tube->Rebuild();
    Tick();

    // A heater sweeping up and down the tube, at times over two bones at once, lingering near the
    // top until that bone bursts; slow cooling after every frame, a paint pass in the middle.
    uint32_t state = 12345;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    int step = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const int count = static_cast<int>(tube->Bones.size());
        const int sweep = frame < 240 ? (frame / 6) % (2 * count) : count - 2;
        const int at = sweep < count ? sweep : 2 * count - 1 - sweep;
        if (at >= 0 && at < count)
            tube->Heat_Bone(tube->Bones[static_cast<size_t>(at)].Get());
        if (next() % 3 == 0 && at + 1 < count)
            tube->Heat_Bone(tube->Bones[static_cast<size_t>(at + 1)].Get());
        Fold(step++);
        if (frame % 4 != 3) {
            tube->Cool_Bones_Slowly();
            Fold(step++);
        }
        if (frame == 120) {
            for (int b = 0; b < count; b += 3)
                tube->Paint_Bone(tube->Bones[static_cast<size_t>(b)].Get(),
                                 {static_cast<uint8_t>(next()), 40, 200, 255});
            Fold(step++);
        }
    }
    ASSERT_TRUE(tube->Pipe_Exploded);
    ASSERT_EQ(tube->Bone_Count, 11);  // the bone below the top burst

    const std::vector<uint64_t> expected = {
        0x3bbd91e2401227dfull, 0xc5abc879c130a318ull, 0x0a991059499fedecull, 0xad114f4d733a4459ull,
        0x2c1e8371aaecf59dull, 0xc051c199ff55ac00ull, 0x3ea05f55e5ec572bull, 0x510063b02317caeeull,
        0x825c08da5916c91cull, 0xdfad2473710b1150ull, 0xb694788d6f6bb71eull,
    };
    ASSERT_EQ(hashes.size(), expected.size());
    for (size_t b = 0; b < hashes.size(); ++b) EXPECT_EQ(hashes[b], expected[b]) << "bone " << b;
}

}  // namespace
}  // namespace neon
