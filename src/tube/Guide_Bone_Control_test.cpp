#include "tube/Guide_Bone_Control.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigid_Body.h"
#include "engine/physics/Sphere_Collider.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"
#include "tube/Tube_Test_Fixture.h"

namespace neon {
namespace {

using eng::Vec3;

// An authored tube bent a quarter turn at bone 5, its guide made as a level does it, and the
// authored tube straightened over the guide.
struct Guide : testing::Tube_Fixture {
    ProceduralCylinder* tube = nullptr;
    ProceduralCylinder* guide = nullptr;

    void SetUp() override {
        Tube_Fixture::SetUp();
        tube = &Make_Tube("Pipe", {0.4f, -1, 0});
        tube->Object().Add_Component<Pipe_Control>();
        tube->Set_Data_String("0|0|0|0|0|0|0|0|90|0|0|0|0");
        auto& guides_root = engine.Create_Object("Guides");
        guide = engine.Instantiate(tube->Object(), &guides_root).Get_Component<ProceduralCylinder>();
        guide->Convert_To_Guide();
        tube->Init_As_Straight_Pipe();
        tube->Guide_Pipe = guide;
    }
    float Ratio() const { return guide->Get_Guide_Complete_Ratio(); }
    std::vector<bool> Covered() const { return guide->Guide_Bones_Covered; }
};

TEST_F(Guide, ConvertToGuideKeepsTheAuthoredShapeAndAddsTriggers) {
    EXPECT_TRUE(guide->Guide_Mode);
    EXPECT_FLOAT_EQ(guide->radius, settings->Guide_Radius);
    EXPECT_EQ(guide->Data_String, "0.4|-1|0|0|0|0|0|0|90|0|0|0|0");
    EXPECT_NEAR(Z(guide->Bones[5].Get()), 90.0f, 1e-3f);
    EXPECT_EQ(guide->Object().Position(), Vec3(0.4f, -1, 0.5f));
    EXPECT_EQ(guide->Object().Get_Component<eng::Skinned_Mesh_Renderer>()->Shared_Material,
              settings->Guide_Tube_Material);
    for (const auto& ref : guide->Bones) {
        const eng::Scene_Object* bone = ref.Get();
        ASSERT_TRUE(bone);
        EXPECT_EQ(bone->Layer, 0);
        EXPECT_TRUE(bone->Get_Component<Guide_Bone_Control>());
        ASSERT_TRUE(bone->Get_Component<eng::Rigid_Body>());
        EXPECT_TRUE(bone->Get_Component<eng::Rigid_Body>()->Is_Kinematic);
        const auto* volume = bone->Get_Component<eng::Sphere_Collider>();
        EXPECT_TRUE(volume->Is_Trigger);
        EXPECT_EQ(volume->Center, Vec3(0, 0.15f, -0.5f));
    }
    // The copy's Pipe_Control goes at the end of the frame; the tube keeps its own.
    EXPECT_TRUE(guide->Object().Get_Component<Pipe_Control>());
    Tick();
    EXPECT_FALSE(guide->Object().Get_Component<Pipe_Control>());
    EXPECT_TRUE(tube->Object().Get_Component<Pipe_Control>());
    EXPECT_FALSE(tube->Guide_Mode);
}

TEST_F(Guide, CoverageFollowsTheStraightTubeAfterThePhysicsStep) {
    EXPECT_FLOAT_EQ(Ratio(), 0.0f);  // nothing before the first step
    Tick();
    // Bones 0-4 lie under the tube; bone 5's middle is 0.21 from tube bone 5's, the rest further.
    EXPECT_EQ(Covered(), (std::vector<bool>{true, true, true, true, true, true, false, false, false, false}));
    EXPECT_FLOAT_EQ(Ratio(), 0.6f);

    // Bending the tube onto the guide covers the rest after the next step.
    tube->Bones[5]->Set_Local_Euler_Angles({0, 0, 90});
    EXPECT_FLOAT_EQ(Ratio(), 0.6f);
    Tick();
    EXPECT_FLOAT_EQ(Ratio(), 1.0f);
}

TEST_F(Guide, DeactivationAndDestructionUncover) {
    Tick();
    tube->Object().Set_Active(false);
    Tick();
    EXPECT_FLOAT_EQ(Ratio(), 0.0f);
    tube->Object().Set_Active(true);
    Tick();
    EXPECT_FLOAT_EQ(Ratio(), 0.6f);
    // A burst-style rebuild destroys the bone nodes at once; their exits arrive at once too.
    engine.Destroy_Now(tube->Object());
    EXPECT_FLOAT_EQ(Ratio(), 0.0f);
    Tick();
    EXPECT_FLOAT_EQ(Ratio(), 0.0f);
}

TEST_F(Guide, TwoTubeBonesOnOneGuideBoneAndOtherLayers) {
    ProceduralCylinder& second = Make_Tube("Second", {0.4f, -1, 0});
    Tick();
    EXPECT_FLOAT_EQ(Ratio(), 0.6f);
    tube->Object().Set_Active(false);
    Tick();
    EXPECT_FLOAT_EQ(Ratio(), 0.6f);  // the second tube still lies over bones 0-5
    second.Object().Set_Active(false);
    Tick();
    EXPECT_FLOAT_EQ(Ratio(), 0.0f);

    // A heater-like trigger on another layer over a guide bone covers nothing.
    auto& heater = engine.Create_Object("Heater");
    heater.Layer = 3;
    heater.Set_Local_Position(guide->Bones[0]->Position() * Vec3(1, 1, 0));
    auto& zone = heater.Add_Component<eng::Sphere_Collider>();
    zone.Is_Trigger = true;
    zone.Radius = 1.5f;
    Tick();
    EXPECT_FLOAT_EQ(Ratio(), 0.0f);
    EXPECT_TRUE(guide->Bones[0]->Get_Component<Guide_Bone_Control>()->Collided_Bones.empty());
}

TEST_F(Guide, RatioCountsTheFirstBoneCountFlags) {
    for (int i = 0; i < 7; ++i)
        guide->Update_Guide_Bone_Status(guide->Bones[static_cast<size_t>(i)].Get(), true);
    EXPECT_FLOAT_EQ(Ratio(), 0.7f);
    guide->Update_Guide_Bone_Status(&tube->Object(), true);  // not a guide bone
    EXPECT_TRUE(engine.Log().Contains("Bone index not found!"));
    EXPECT_FLOAT_EQ(Ratio(), 0.7f);
}

}  // namespace
}  // namespace neon
