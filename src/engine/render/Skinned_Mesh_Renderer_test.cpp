#include "engine/render/Skinned_Mesh_Renderer.h"

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"

namespace eng {
namespace {

void Expect_Vec_Near(const Vec3& a, const Vec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A strip standing on the renderer's +y with two bones of length 1: vertices at y = 0, 0.5 and 2
// follow one bone; the one at y = 1 (the joint) is shared half and half.
struct Strip_Fixture : ::testing::Test {
    Headless_Platform platform;
    Engine engine{platform};
    Scene_Object* tube = nullptr;
    Scene_Object* bone0 = nullptr;
    Scene_Object* bone1 = nullptr;
    Skinned_Mesh_Renderer* renderer = nullptr;
    const std::vector<Vec3> local{{0, 0, 0}, {0.2f, 0.5f, 0}, {0, 1, 0}, {0.3f, 2, 0}};

    void SetUp() override {
        tube = &engine.Create_Object("Tube");
        tube->Set_Local_Position({5, 1, 2});
        tube->Set_Local_Euler_Angles({0, 0, 30});
        bone0 = &engine.Create_Object("Bone_0", tube);
        bone1 = &engine.Create_Object("Bone_1", bone0);
        bone1->Set_Local_Position({0, 1, 0});

        auto mesh = std::make_shared<Mesh>("strip");
        mesh->Set_Positions(local);
        mesh->Set_Bone_Weights({{0, 1, 0, 0}, {0, 1, 0, 0}, {1, 0.5f, 0, 0.5f}, {1, 1, 0, 0}});
        std::vector<Mat4> bind;
        for (Scene_Object* b : {bone0, bone1}) bind.push_back(b->World_To_Local() * tube->Local_To_World());
        mesh->Set_Bind_Poses(bind);

        renderer = &tube->Add_Component<Skinned_Mesh_Renderer>();
        renderer->Shared_Mesh = mesh;
        renderer->Bones = {bone0, bone1};
        renderer->Root_Bone = bone0;
    }

    std::vector<Vec3> Skinned() const {
        std::vector<Vec3> out;
        renderer->Compute_Skinned_Positions(out);
        return out;
    }
};

TEST_F(Strip_Fixture, In_The_Bind_Pose_Vertices_Sit_Where_The_Renderer_Puts_Them_In_World_Space) {
    const auto out = Skinned();
    ASSERT_EQ(out.size(), local.size());
    for (size_t v = 0; v < local.size(); ++v) {
        Expect_Vec_Near(out[v], tube->Transform_Point(local[v]));
        Expect_Vec_Near(renderer->Skinned_Position(v), out[v]);
    }
    // Moving the whole tube carries the skinned mesh with it.
    tube->Set_Local_Position({-3, 0, 1});
    const auto moved = Skinned();
    for (size_t v = 0; v < local.size(); ++v) Expect_Vec_Near(moved[v], tube->Transform_Point(local[v]));
}

TEST_F(Strip_Fixture, Moving_One_Bone_Moves_Its_Vertices_Fully_And_The_Blended_Ones_Half_Way) {
    const auto before = Skinned();
    const Vec3 shift(0.4f, 0, 0);
    bone1->Set_Local_Position(Vec3(0, 1, 0) + shift);
    const auto after = Skinned();
    const Vec3 world_shift = tube->Transform_Direction(shift);
    Expect_Vec_Near(after[0], before[0]);
    Expect_Vec_Near(after[1], before[1]);
    Expect_Vec_Near(after[2], before[2] + world_shift * 0.5f);
    Expect_Vec_Near(after[3], before[3] + world_shift);
}

TEST_F(Strip_Fixture, Turning_A_Bone_Swings_The_Vertices_Beyond_It_About_The_Joint) {
    bone1->Set_Local_Euler_Angles({0, 0, 90});
    const auto out = Skinned();
    // The joint vertex is on bone 1's pivot, so both of its bones agree on it.
    Expect_Vec_Near(out[2], tube->Transform_Point({0, 1, 0}));
    // (0.3, 1) above the joint in bone 1's frame turns to (-1, 0.3) from the joint.
    Expect_Vec_Near(out[3], tube->Transform_Point(Vec3(0, 1, 0) + Vec3(-1, 0.3f, 0)));
}

TEST_F(Strip_Fixture, Missing_Bones_Poses_Or_Weights_Fall_Back_To_The_Unskinned_Mesh) {
    bone1->Set_Local_Position({0, 1.5f, 0});
    renderer->Bones[1] = nullptr;
    auto out = Skinned();
    Expect_Vec_Near(out[3], tube->Transform_Point(local[3]));
    Expect_Vec_Near(out[2], tube->Transform_Point(local[2]));

    // An index past the bone list, and a negative one.
    renderer->Bones = {bone0, bone1};
    auto mesh = renderer->Shared_Mesh;
    mesh->Set_Bone_Weights({{7, 1, 0, 0}, {-1, 1, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}});
    out = Skinned();
    Expect_Vec_Near(out[0], tube->Transform_Point(local[0]));
    Expect_Vec_Near(out[1], tube->Transform_Point(local[1]));
    Expect_Vec_Near(out[3], tube->Transform_Point(local[3] + Vec3(0, 0.5f, 0)));

    // Weights for fewer vertices than the mesh has: shown unskinned rather than read past the end.
    mesh->Set_Bone_Weights({{1, 1, 0, 0}});
    out = Skinned();
    ASSERT_EQ(out.size(), 4u);
    Expect_Vec_Near(out[3], tube->Transform_Point(local[3]));
    EXPECT_THROW(renderer->Skinned_Position(4), std::out_of_range);

    renderer->Shared_Mesh = nullptr;
    EXPECT_TRUE(Skinned().empty());
}

TEST_F(Strip_Fixture, Repeated_Calls_Reuse_The_Output_Storage) {
    std::vector<Vec3> out;
    renderer->Compute_Skinned_Positions(out);
    const Vec3* data = out.data();
    bone1->Set_Local_Euler_Angles({0, 0, 45});
    renderer->Compute_Skinned_Positions(out);
    EXPECT_EQ(out.data(), data);
}

TEST_F(Strip_Fixture, A_Copy_Of_The_Tube_Skins_Onto_Its_Own_Bones_And_Shares_The_Mesh) {
    Scene_Object& copy = engine.Instantiate(*tube);
    auto* r = copy.Get_Component<Skinned_Mesh_Renderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Shared_Mesh, renderer->Shared_Mesh);
    ASSERT_EQ(r->Bones.size(), 2u);
    EXPECT_EQ(r->Bones[0].Get(), copy.Find("Bone_0"));
    EXPECT_EQ(r->Bones[1].Get(), copy.Find("Bone_0/Bone_1"));
    EXPECT_EQ(r->Root_Bone.Get(), copy.Find("Bone_0"));
    // Bending the copy leaves the original alone.
    copy.Find("Bone_0/Bone_1")->Set_Local_Euler_Angles({0, 0, 90});
    Expect_Vec_Near(Skinned()[3], tube->Transform_Point(local[3]));
    std::vector<Vec3> out;
    r->Compute_Skinned_Positions(out);
    Expect_Vec_Near(out[3], copy.Transform_Point(Vec3(0, 1, 0) + Vec3(-1, 0.3f, 0)));
}

}  // namespace
}  // namespace eng
