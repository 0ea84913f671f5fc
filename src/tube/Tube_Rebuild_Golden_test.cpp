// What a rebuild hands the mesh and the bones, bone by bone, against what the rebuild gave before it
// was made faster: the first rebuild of a tube, a rebuild of a tube that already has its chain, one
// with the layout generated afresh, and one back at full length after a shorter one must all
// produce these very bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/Sphere_Collider.h"
#include "tube/ProceduralCylinder.h"
#include "tube/Tube_Geometry_Cache.h"
#include "tube/Tube_Test_Fixture.h"

namespace neon {
namespace {

// FNV-1a over raw bytes.
struct Hash {
    uint64_t h = 14695981039346656037ull;
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }
};

struct Tube_Rebuild_Golden : testing::Tube_Fixture {
    ProceduralCylinder* tube = nullptr;

    void SetUp() override {
        Tube_Fixture::SetUp();
        settings->Default_Vertex_Color = {11, 203, 77, 255};
        auto& o = engine.Create_Object("Pipe");
        o.Set_Local_Position({0.7f, -1.3f, 0.25f});
        o.Set_Local_Euler_Angles({0, 0, 35});
        o.Add_Component<eng::Skinned_Mesh_Renderer>();
        tube = &o.Add_Component<ProceduralCylinder>();
        tube->Bone_Count = 9;
        tube->Bone_Segment_Count = 4;
        tube->Segment_Size = 0.07f;
        tube->radius = 0.13f;
        tube->radialSegments = 7;
        tube->Data_String = "0.7|-1.3|35|0|12.5|0|330|90|0|7.25|0|181";
    }

    // Per bone: its vertices (position, UV, normal, tangent, colour, weights and where skinning
    // shows them), its bind pose, its node's transform and name, and its volume.
    std::vector<uint64_t> Bone_Hashes() {
        Tick();  // world transforms and physics settle as in play
        const eng::Mesh& m = *tube->mesh;
        const auto* renderer = tube->Object().Get_Component<eng::Skinned_Mesh_Renderer>();
        std::vector<eng::Vec3> skinned;
        renderer->Compute_Skinned_Positions(skinned);
        EXPECT_EQ(renderer->Shared_Mesh, tube->mesh);
        EXPECT_EQ(renderer->Bones, tube->Bones);
        EXPECT_EQ(m.Colors(), tube->Vertex_Colors);
        EXPECT_EQ(m.Bone_Weights(), tube->Bone_Weights);
        std::vector<uint64_t> out;
        for (size_t b = 0; b < tube->Bones.size(); ++b) {
            Hash h;
            for (int v : tube->Bone_Vertices[b]) {
                const size_t i = static_cast<size_t>(v);
                h.Add(v);
                h.Add(m.Positions()[i]);
                h.Add(m.Uvs()[i]);
                h.Add(m.Normals()[i]);
                h.Add(m.Tangents()[i]);
                h.Add(m.Colors()[i]);
                h.Add(m.Bone_Weights()[i]);
                h.Add(skinned[i]);
            }
            h.Add(m.Bind_Poses()[b]);
            const eng::Scene_Object* bone = tube->Bones[b].Get();
            h.Add(bone->Local_Position());
            h.Add(bone->Local_Rotation());
            h.Add(bone->Local_To_World());
            h.Add(bone->Layer);
            for (char c : bone->Name()) h.Add(c);
            const auto* volume = bone->Get_Component<eng::Sphere_Collider>();
            h.Add(volume->Radius);
            h.Add(volume->Center);
            h.Add(volume->Is_Trigger);
            h.Add(tube->Bone_Temperatures[b]);
            h.Add(tube->Bone_Colors[b]);
            h.Add(static_cast<bool>(tube->Bones_Painted[b]));
            out.push_back(h.h);
        }
        Hash whole;
        for (uint32_t t : m.Triangles()) whole.Add(t);
        whole.Add(m.Get_Bounds());
        whole.Add(m.Vertex_Count());
        out.push_back(whole.h);
        return out;
    }
};

TEST_F(Tube_Rebuild_Golden, EveryWayOfRebuildingGivesTheSameMeshAndBones) {
    const std::vector<uint64_t> expected = {
        0xe60929ad310ac090ull, 0x67dded072245d55dull, 0x780cfa1331e4cf0eull, 0xe8c612f2af8dbe4full,
        0x63b77b9d4f941d6eull, 0xd7f5ab0ee03cf3efull, 0xaa028a89194ff026ull, 0x653cf1f171bfb040ull,
        0x35f2a7f6aff41d69ull, 0x34d2596301ef08b4ull,
    };  // nine bones, then the triangles and bounds
    tube->Rebuild();
    const std::vector<uint64_t> first = Bone_Hashes();
    EXPECT_EQ(first, expected);

    // Heated, painted and bent in between: a rebuild starts again from cold, unpainted, straight.
    tube->Heat_Bone(tube->Bones[3].Get());
    tube->Paint_Bone(tube->Bones[5].Get(), {1, 2, 3, 255});
    tube->Bones[1]->Set_Local_Euler_Angles({0, 0, 44});
    tube->Rebuild();
    EXPECT_EQ(Bone_Hashes(), expected) << "rebuilt over its own chain";

    engine.Extension<Tube_Geometry_Cache>().Clear();
    tube->Rebuild();
    EXPECT_EQ(Bone_Hashes(), expected) << "layout generated afresh";

    tube->Bone_Count = 4;
    tube->Rebuild();
    ASSERT_EQ(tube->Bones.size(), 4u);
    tube->Bone_Count = 9;
    tube->Rebuild();
    EXPECT_EQ(Bone_Hashes(), expected) << "back at full length after a shorter tube";
}

}  // namespace
}  // namespace neon
