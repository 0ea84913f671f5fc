// Bursting and auto-bending of a ProceduralCylinder: what heat does to the tube beyond its colours.
#include <gtest/gtest.h>

#include "tube/Pipe_Data_String.h"
#include "tube/ProceduralCylinder.h"
#include "tube/Tube_Test_Fixture.h"

namespace neon {
namespace {

using eng::Vec3;

struct Heat : testing::One_Tube_Fixture {};

TEST_F(Heat, BurstAtBoneSixOfTenShortensTheTubeButKeepsItsShape) {
    // Bone 8 lies above the burst, so once the tube is shortened its 20 degrees live on only in
    // the data string written next.
    tube->Bones[8]->Set_Local_Euler_Angles({0, 0, 20});
    tube->Generate_Data_String();
    // Taken while the tube is whole, to compare with where the explosion appears.
    const Vec3 joint = tube->Get_Bone_Position(6);
    tube->Heat_Bone(Bone(6));
    const auto colours_before = tube->Vertex_Colors;
    // Just under the burst temperature: the next step's 12 * kDt crosses it, and as 31.9 is not
    // below 1.0 there is no jump to 1.2.
    tube->Bone_Temperatures[6] = 31.9f;
    tube->Heat_Bone(Bone(6));

    EXPECT_TRUE(tube->Pipe_Exploded);
    EXPECT_EQ(tube->Bone_Count, 7);
    EXPECT_EQ(tube->Bones.size(), 7u);
    // Bones 0 to 6 remain: 7 bones of 3 segments make 22 rings, each of 8 + 1 vertices because the
    // seam is doubled.
    EXPECT_EQ(tube->mesh->Vertex_Count(), 9u * 22u);
    EXPECT_EQ(Pipe_Data_String::Bone_Count(tube->Data_String), 10);
    EXPECT_NE(tube->Data_String.find("|20|"), std::string::npos);
    ASSERT_EQ(player->Explosions.size(), 1u);
    EXPECT_NEAR(glm::length(player->Explosions[0] - joint), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(tube->Bone_Temperatures[6], 31.9f + 12 * kDt);
    // The first step had already listed bone 6, so a single entry means the burst emptied the list
    // before this step added its own.
    EXPECT_EQ(tube->Hot_Bones, std::vector<int>{6});
    // Below the recoloured bone the surviving vertices keep their colours.
    for (size_t v = 0; v < static_cast<size_t>(17 * 9); ++v)
        EXPECT_EQ(tube->Vertex_Colors[v], colours_before[v]) << v;
    // The tip is at t = 7, where both bone indices clamp to 6, so it takes bone 6's colour
    // unblended.
    EXPECT_EQ(tube->Vertex_Colors.back(), settings->Overheat_Vertex_Color);

    tube->Heat_Bone(Bone(6));  // still overheated: a second burst is ignored
    EXPECT_EQ(player->Explosions.size(), 1u);
    EXPECT_EQ(tube->Bone_Count, 7);

    tube->Repair_Rebuild_Pipe();
    EXPECT_EQ(tube->Bone_Count, 10);
    EXPECT_NEAR(Z(tube->Bones[8].Get()), 20.0f, 1e-3f);
}

TEST_F(Heat, AutoBendTurnsListedBonesTowardsTheGuideAlongTheShorterArc) {
    ProceduralCylinder& guide = Make_Tube("Guide");
    guide.Bones[3]->Set_Local_Euler_Angles({0, 0, 30});
    guide.Bones[4]->Set_Local_Euler_Angles({0, 0, 350});
    tube->Guide_Pipe = &guide;
    tube->Hot_Bones = {3, 3, 4};

    tube->Auto_Bend_Hot_Bones();  // assist off
    EXPECT_NEAR(Z(Bone(3)), 0.0f, 1e-4f);
    EXPECT_EQ(player->Progress_Updates, 0);

    game->Auto_Bend = true;
    tube->Auto_Bend_Hot_Bones();
    EXPECT_NEAR(Z(Bone(3)), 2 * 12 * kDt, 1e-3f);  // listed twice: turned twice
    // From 0 down to 350 is 10 degrees, against 350 going up, so the first step lands just under
    // 360.
    EXPECT_NEAR(Z(Bone(4)), 360 - 12 * kDt, 1e-3f);
    // One update for the call, though it turned bones three times.
    EXPECT_EQ(player->Progress_Updates, 1);

    for (int i = 0; i < 200; ++i) tube->Auto_Bend_Hot_Bones();
    EXPECT_NEAR(Z(Bone(3)), 30.0f, 1e-3f);  // reached, not passed
    EXPECT_NEAR(Z(Bone(4)), 350.0f, 1e-3f);
}

}  // namespace
}  // namespace neon
