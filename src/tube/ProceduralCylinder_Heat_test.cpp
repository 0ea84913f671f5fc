// Heating, cooling, painting, bursting and auto-bending of a ProceduralCylinder.
#include <gtest/gtest.h>

#include "tube/Heat_Color.h"
#include "tube/Pipe_Data_String.h"
#include "tube/ProceduralCylinder.h"
#include "tube/Tube_Test_Fixture.h"

namespace neon {
namespace {

using eng::Color32;
using eng::Vec3;

struct Heat : testing::Tube_Fixture {
    ProceduralCylinder* tube = nullptr;
    void SetUp() override {
        Tube_Fixture::SetUp();
        tube = &Make_Tube("Pipe");
        Tick();  // the frame's elapsed time is now kDt
    }
    const eng::Scene_Object* Bone(int i) const { return tube->Bones[static_cast<size_t>(i)].Get(); }
};

TEST_F(Heat, FirstStepMakesABoneBendableAndColoursOnlyItsVertices) {
    tube->Heat_Bone(Bone(0));
    EXPECT_FLOAT_EQ(tube->Bone_Temperatures[0], 1.2f + 12 * kDt);
    ASSERT_EQ(tube->Get_Hot_Bones().size(), 1u);
    EXPECT_EQ(tube->Get_Hot_Bones()[0].Bone_Id, 0);
    EXPECT_EQ(tube->Get_Hot_Bones()[0].Bone.Get(), Bone(0));
    EXPECT_EQ(tube->Hot_Bones, std::vector<int>{0});
    EXPECT_EQ(tube->Vertex_Colors[0], settings->Hot_Vertex_Color);  // base ring follows bone 0 alone
    // Half way up bone 1 the vertices no longer depend on bone 0.
    EXPECT_EQ(tube->Vertex_Colors[static_cast<size_t>(5 * tube->numVertexColumns)],
              settings->Default_Vertex_Color);
    EXPECT_EQ(tube->mesh->Colors(), tube->Vertex_Colors);

    // At exactly 1.0 a bone is bendable and heating adds the step without the jump to 1.2.
    tube->Bone_Temperatures[4] = 1.0f;
    EXPECT_EQ(tube->Get_Hot_Bones().size(), 2u);
    tube->Heat_Bone(Bone(4));
    EXPECT_FLOAT_EQ(tube->Bone_Temperatures[4], 1.0f + 12 * kDt);
}

TEST_F(Heat, EveryHeatingStepListsTheBoneAndSlowCoolingUnlistsOnePerStep) {
    for (int i = 0; i < 30; ++i) tube->Heat_Bone(Bone(2));
    EXPECT_EQ(tube->Hot_Bones, std::vector<int>(30, 2));

    tube->Bone_Temperatures[2] = 1.0f + kDt;
    tube->Cool_Bones_Slowly();  // lands on 1.0: one entry goes
    EXPECT_NEAR(tube->Bone_Temperatures[2], 1.0f, 1e-6f);
    EXPECT_EQ(tube->Hot_Bones.size(), 29u);
    tube->Cool_Bones_Slowly();
    EXPECT_EQ(tube->Hot_Bones.size(), 28u);

    // Slow cooling runs only while bending.
    player->Game_Mode = Player_Control::e_Game_Mode::Painting;
    const float before = tube->Bone_Temperatures[2];
    tube->Update_ProceduralCylinder();
    EXPECT_EQ(tube->Bone_Temperatures[2], before);
    player->Game_Mode = Player_Control::e_Game_Mode::Bending;
    tube->Update_ProceduralCylinder();
    EXPECT_LT(tube->Bone_Temperatures[2], before);

    tube->Cool_Bones();
    EXPECT_EQ(tube->Bone_Temperatures, std::vector<float>(10, 0.0f));
    EXPECT_TRUE(tube->Hot_Bones.empty());
    EXPECT_EQ(tube->mesh->Colors(),
              std::vector<Color32>(tube->Vertex_Colors.size(), settings->Default_Vertex_Color));
}

TEST_F(Heat, BurstAtBoneSixOfTenShortensTheTubeButKeepsItsShape) {
    tube->Bones[8]->Set_Local_Euler_Angles({0, 0, 20});
    tube->Generate_Data_String();
    const Vec3 joint = tube->Get_Bone_Position(6);
    tube->Heat_Bone(Bone(6));
    const auto colours_before = tube->Vertex_Colors;
    tube->Bone_Temperatures[6] = 31.9f;
    tube->Heat_Bone(Bone(6));

    EXPECT_TRUE(tube->Pipe_Exploded);
    EXPECT_EQ(tube->Bone_Count, 7);
    EXPECT_EQ(tube->Bones.size(), 7u);
    EXPECT_EQ(tube->mesh->Vertex_Count(), 9u * 22u);
    EXPECT_EQ(Pipe_Data_String::Bone_Count(tube->Data_String), 10);
    EXPECT_NE(tube->Data_String.find("|20|"), std::string::npos);
    ASSERT_EQ(player->Explosions.size(), 1u);
    EXPECT_NEAR(glm::length(player->Explosions[0] - joint), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(tube->Bone_Temperatures[6], 31.9f + 12 * kDt);
    EXPECT_EQ(tube->Hot_Bones, std::vector<int>{6});
    // Below the recoloured bone the surviving vertices keep their colours.
    for (size_t v = 0; v < static_cast<size_t>(17 * 9); ++v)
        EXPECT_EQ(tube->Vertex_Colors[v], colours_before[v]) << v;
    EXPECT_EQ(tube->Vertex_Colors.back(), settings->Overheat_Vertex_Color);

    tube->Heat_Bone(Bone(6));  // still overheated: a second burst is ignored
    EXPECT_EQ(player->Explosions.size(), 1u);
    EXPECT_EQ(tube->Bone_Count, 7);

    tube->Repair_Rebuild_Pipe();
    EXPECT_EQ(tube->Bone_Count, 10);
    EXPECT_NEAR(Z(tube->Bones[8].Get()), 20.0f, 1e-3f);
}

TEST_F(Heat, PaintBlendsIntoUnpaintedNeighboursAndSurvivesCooling) {
    ProceduralCylinder& twelve = Make_Tube("Twelve", {3, 0, 0}, 12);
    const Color32 red{200, 0, 0, 255};
    for (int i : {0, 1, 5}) twelve.Paint_Bone(twelve.Bones[static_cast<size_t>(i)].Get(), red);
    EXPECT_FLOAT_EQ(twelve.Get_Paint_Complete_Ratio(), 0.25f);
    EXPECT_EQ(twelve.Vertex_Colors[0], red);
    // Row 5 (t = 5/3) lies between the middles of painted bone 1 and unpainted bone 2.
    const Color32 mixed = twelve.Vertex_Colors[static_cast<size_t>(5 * twelve.numVertexColumns)];
    EXPECT_EQ(mixed, Heat_Color::Mix(settings->Default_Vertex_Color, 1.0f / 6, red, 5.0f / 6));
    EXPECT_EQ(twelve.mesh->Colors(), twelve.Vertex_Colors);

    twelve.Paint_Bone(Bone(0), red);  // another tube's bone
    EXPECT_TRUE(engine.Log().Contains("Bone index not found!"));
    EXPECT_FLOAT_EQ(twelve.Get_Paint_Complete_Ratio(), 0.25f);

    twelve.Cool_Bones();
    EXPECT_EQ(twelve.Vertex_Colors[0], settings->Default_Vertex_Color);
    EXPECT_FLOAT_EQ(twelve.Get_Paint_Complete_Ratio(), 0.25f);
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
    EXPECT_NEAR(Z(Bone(4)), 360 - 12 * kDt, 1e-3f);
    EXPECT_EQ(player->Progress_Updates, 1);

    for (int i = 0; i < 200; ++i) tube->Auto_Bend_Hot_Bones();
    EXPECT_NEAR(Z(Bone(3)), 30.0f, 1e-3f);  // reached, not passed
    EXPECT_NEAR(Z(Bone(4)), 350.0f, 1e-3f);
}

}  // namespace
}  // namespace neon
