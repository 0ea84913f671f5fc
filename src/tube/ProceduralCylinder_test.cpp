/*
 * Checks a tube from its parameters to its skin and its stored shape. Rebuild turns clamped
 * parameters into a mesh, a chain of nested bones and a skinned renderer; the skinning test then
 * bends a bone and compares the deformed vertices with positions worked out by hand. The last two
 * tests write bone angles to the data string and read them back, including strings that are too
 * long, too short or malformed. Make_Tube hands over a tube that is already built, so the clamping
 * test creates its own to set parameters before the first rebuild.
 */
#include "tube/ProceduralCylinder.h"

#include <gtest/gtest.h>

#include "engine/physics/Sphere_Collider.h"
#include "tube/Tube_Test_Fixture.h"

namespace neon {
namespace {

using eng::Scene_Object;
using eng::Vec3;
using Tube = testing::Tube_Fixture;

TEST_F(Tube, RebuildMakesTheDefaultTubeAndItsBoneChain) {
    ProceduralCylinder& tube = Make_Tube("Pipe");
    ASSERT_TRUE(tube.mesh);
    EXPECT_EQ(tube.mesh->Name, "ProceduralCylinderMesh");
    // 9 columns (8 sides and a doubled seam) by 31 rings: 10 bones of 3 segments plus the closing
    // ring.
    EXPECT_EQ(tube.mesh->Vertex_Count(), 279u);
    // The side gives 6 * 8 * 30 = 1440 indices and the two caps 2 * 3 * 6 = 36.
    EXPECT_EQ(tube.mesh->Triangles().size(), 1476u);
    EXPECT_EQ(tube.heightSegments, 30);
    EXPECT_FLOAT_EQ(tube.length, 3.0f);
    EXPECT_EQ(tube.mesh->Tangents().size(), 279u);
    EXPECT_EQ(tube.mesh->Bone_Weights().size(), 279u);
    EXPECT_EQ(tube.mesh->Bind_Poses().size(), 10u);
    EXPECT_EQ(tube.mesh->Colors(), std::vector<eng::Color32>(279, settings->Default_Vertex_Color));
    for (auto* v : {&tube.Bone_Temperatures}) EXPECT_EQ(v->size(), 10u);
    EXPECT_EQ(tube.Bone_Colors, std::vector<eng::Color32>(10, settings->Default_Vertex_Color));
    EXPECT_EQ(tube.Bones_Painted, std::vector<bool>(10, false));
    EXPECT_EQ(tube.Bone_Vertices.size(), 10u);

    const float bone_length = 0.3f;
    const Scene_Object* parent = &tube.Object();
    ASSERT_EQ(tube.Bones.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const Scene_Object* bone = tube.Bones[static_cast<size_t>(i)].Get();
        ASSERT_TRUE(bone);
        EXPECT_EQ(bone->Name(), "Bone_" + std::to_string(i));
        EXPECT_EQ(bone->Parent(), parent);
        EXPECT_EQ(bone->Layer, 8);
        // Positions are relative to the parent, so each bone after the first sits one bone length
        // up.
        EXPECT_NEAR(bone->Local_Position().y, i == 0 ? 0.0f : bone_length, 1e-6f);
        EXPECT_EQ(tube.Get_Bone_Index(bone), i);
        const auto* volume = bone->Get_Component<eng::Sphere_Collider>();
        ASSERT_TRUE(volume);
        EXPECT_FALSE(volume->Is_Trigger);
        // Half the bone length as radius, centred half way up, makes the sphere reach from one
        // joint to the next.
        EXPECT_NEAR(volume->Radius, bone_length / 2, 1e-6f);
        EXPECT_NEAR(volume->Center.y, bone_length / 2, 1e-6f);
        parent = bone;
    }
    // Only bone 0 hangs directly on the tube; the others are nested below it.
    EXPECT_EQ(tube.Object().Child_Count(), 1u);
    const auto* renderer = tube.Object().Get_Component<eng::Skinned_Mesh_Renderer>();
    EXPECT_EQ(renderer->Shared_Mesh, tube.mesh);
    EXPECT_EQ(renderer->Shared_Material, settings->Tube_Material);
    EXPECT_EQ(renderer->Root_Bone.Get(), tube.Bones[0].Get());
    EXPECT_EQ(renderer->Bones, tube.Bones);
    EXPECT_TRUE(renderer->Update_When_Offscreen);
    EXPECT_FALSE(renderer->Cast_Shadows);
    EXPECT_EQ(tube.Get_Bone_Index(&tube.Object()), -1);
    EXPECT_EQ(tube.Get_Bone_Index(nullptr), -1);

    // A second rebuild replaces the chain instead of adding to it.
    tube.Rebuild();
    EXPECT_EQ(tube.Object().Child_Count(), 1u);
}

TEST_F(Tube, RebuildClampsAndWritesBackParameters) {
    auto& o = engine.Create_Object("Pipe");
    auto& tube = o.Add_Component<ProceduralCylinder>();
    tube.Bone_Count = 0;
    tube.Segment_Size = 0;
    tube.Bone_Segment_Count = 1;
    tube.radialSegments = 2;
    tube.Rebuild();
    EXPECT_EQ(tube.Bone_Count, 1);
    EXPECT_FLOAT_EQ(tube.Segment_Size, 0.01f);
    EXPECT_EQ(tube.Bone_Segment_Count, 2);
    EXPECT_EQ(tube.radialSegments, 3);
    // One bone of 2 segments has 3 rings, and 3 sides need 4 columns.
    EXPECT_EQ(tube.mesh->Vertex_Count(), 4u * 3u);
    // With one bone both indices clamp to 0, so it takes the whole weight.
    for (const auto& w : tube.Bone_Weights) EXPECT_EQ(w.Weight0, 1.0f);
}

TEST_F(Tube, SkinningFollowsBentBones) {
    ProceduralCylinder& tube = Make_Tube("Pipe", {1, 2, 0}, 2);
    const auto& renderer = *tube.Object().Get_Component<eng::Skinned_Mesh_Renderer>();
    std::vector<Vec3> skinned;
    renderer.Compute_Skinned_Positions(skinned);
    ASSERT_EQ(skinned.size(), tube.mesh->Vertex_Count());
    // While the bones are straight, skinning only adds the tube's position.
    for (size_t v = 0; v < skinned.size(); ++v)
        EXPECT_NEAR(glm::length(skinned[v] - (tube.mesh->Positions()[v] + Vec3(1, 2, 0))), 0.0f, 1e-5f) << v;

    // Bone 1 turned a quarter: the tip (only bone 1's) swings from +y to -x about joint 1.
    tube.Bones[1]->Set_Local_Euler_Angles({0, 0, 90});
    renderer.Compute_Skinned_Positions(skinned);
    const size_t tip_centre_column = tube.mesh->Vertex_Count() - 1;  // seam of the last ring: (r, len, 0)
    const Vec3 joint = tube.Get_Bone_Position(1);
    EXPECT_NEAR(joint.y, 2.3f, 1e-5f);
    // The tip vertex is (0.2, 0.3) from joint 1; a quarter turn makes that (-0.3, 0.2).
    EXPECT_NEAR(skinned[tip_centre_column].x, 1.0f - 0.3f, 1e-5f);
    EXPECT_NEAR(skinned[tip_centre_column].y, joint.y + 0.2f, 1e-5f);
}

TEST_F(Tube, DataStringWritesTheShapeAndReadsItBack) {
    ProceduralCylinder& tube = Make_Tube("Pipe", {1.5f, -2, 0});
    tube.Init_As_Straight_Pipe();
    // Three leading fields, then one angle for each of the ten bones.
    EXPECT_EQ(tube.Data_String, "1.5|-2|0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_TRUE(tube.Hot_Bones.empty());
    tube.Bones[2]->Set_Local_Euler_Angles({0, 0, 30});
    tube.Bones[3]->Set_Local_Euler_Angles({0, 0, -30});
    tube.Generate_Data_String();
    // Bone 3's -30 is written as the equal angle 330.
    EXPECT_EQ(tube.Get_Data_String(), "1.5|-2|0|0|0|30|330|0|0|0|0|0|0");
    EXPECT_EQ(tube.Get_Bone_Count_From_Data_String(), 10);

    // A rebuild starts from straight bones and re-applies the stored shape.
    tube.Rebuild();
    EXPECT_NEAR(Z(tube.Bones[2].Get()), 30.0f, 1e-3f);
    EXPECT_NEAR(Z(tube.Bones[3].Get()), 330.0f, 1e-3f);

    // Reading never moves or turns the tube object; commas read as decimal points.
    tube.Object().Set_Local_Euler_Angles({0, 0, 45});
    tube.Set_Data_String("1,5|-7|90|15");
    EXPECT_EQ(tube.Data_String, "1.5|-7|90|15");
    EXPECT_NEAR(Z(tube.Bones[0].Get()), 15.0f, 1e-3f);
    EXPECT_NEAR(Z(tube.Bones[2].Get()), 30.0f, 1e-3f);  // beyond the last field: kept
    EXPECT_EQ(tube.Object().Local_Position(), Vec3(1.5f, -2, 0));
    EXPECT_NEAR(Z(&tube.Object()), 45.0f, 1e-3f);
}

TEST_F(Tube, DataStringFieldCountsAndMalformedStrings) {
    ProceduralCylinder& tube = Make_Tube("Pipe", {0, 0, 0}, 7);
    // Fields 3 to 9 fill bones 0 to 6; the last three have no bone and are ignored.
    tube.Set_Data_String("0|0|0|1|2|3|4|5|6|7|8|9|10");  // 13 fields, 7 bones
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(Z(tube.Bones[static_cast<size_t>(i)].Get()), i + 1.0f, 1e-3f);

    // One bad field rejects the whole string: if "0|0|0||5" were applied in part, bone 1 would
    // turn to 5 degrees instead of staying at 2.
    const char* rejected[] = {"0|0", "0|0|0|x", "0|0|0||5", "0|0|0|nan|1", "0|0|0|5 5", "|||"};
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        tube.Set_Data_String(text);
        // The text is stored even though none of it is applied.
        EXPECT_EQ(tube.Data_String, text);
        for (int i = 0; i < 7; ++i) EXPECT_NEAR(Z(tube.Bones[static_cast<size_t>(i)].Get()), i + 1.0f, 1e-3f);
    }
    tube.Set_Data_String("");  // stores nothing, changes nothing
    EXPECT_EQ(tube.Data_String, "");
    EXPECT_NEAR(Z(tube.Bones[0].Get()), 1.0f, 1e-3f);

    ProceduralCylinder& ten = Make_Tube("Ten");
    ten.Set_Data_String("0|0|0|10|20");  // 5 fields: bones 0 and 1 only
    EXPECT_NEAR(Z(ten.Bones[1].Get()), 20.0f, 1e-3f);
    EXPECT_NEAR(Z(ten.Bones[2].Get()), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace neon
