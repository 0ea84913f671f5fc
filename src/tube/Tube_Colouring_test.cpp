// Heating, cooling and painting of a tube, as its vertex colours show them.
#include <gtest/gtest.h>

#include "tube/Heat_Color.h"
#include "tube/ProceduralCylinder.h"
#include "tube/Tube_Test_Fixture.h"

namespace neon {
namespace {

using eng::Color32;

struct Tube_Colouring_Test : testing::One_Tube_Fixture {};

TEST_F(Tube_Colouring_Test, FirstStepMakesABoneBendableAndColoursOnlyItsVertices) {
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

TEST_F(Tube_Colouring_Test, EveryHeatingStepListsTheBoneAndSlowCoolingUnlistsOnePerStep) {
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

TEST_F(Tube_Colouring_Test, PaintBlendsIntoUnpaintedNeighboursAndSurvivesCooling) {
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

}  // namespace
}  // namespace neon
