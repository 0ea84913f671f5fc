// The showroom panel: the finished sign hangs on it at the auction, and is removed when the panel goes back.
#include <gtest/gtest.h>

#include "crafting/Neon_Panel_Control.h"
#include "crafting/Pipe_Animation_Control.h"
#include "crafting/Tools_Test_Fixture.h"

namespace neon::testing {
namespace {

// Checks both moves of the panel against a small scene built by hand, with a two-tube sign from
// the shared fixture. SetUp gives the markers, the holder and the sign poses that differ from one
// another, so a pose that was not applied shows up in the comparisons. The references on the panel
// are filled in before a test calls it.
struct Panel : Tools_Fixture {
    Neon_Panel_Control* panel = nullptr;
    eng::Scene_Object* board = nullptr;
    eng::Scene_Object* holder = nullptr;

    void SetUp() override {
        Tools_Fixture::SetUp();
        auto& showroom = engine.Create_Object("Neon_Panel");
        panel = &showroom.Add_Component<Neon_Panel_Control>();
        board = &engine.Create_Object("Panel", &showroom);
        holder = &engine.Create_Object("Neon_Show_Pos", board);
        holder->Set_Local_Position({0, 0.5f, -0.1f});
        auto& shown = engine.Create_Object("Show_Pos", &showroom);
        shown.Set_Local_Position({1, 2, 3});
        shown.Set_Local_Euler_Angles({0, 0, 10});
        auto& back = engine.Create_Object("Default_Pos", &showroom);
        back.Set_Local_Position({0, -8, 3});
        panel->Panel_Object = board;
        panel->Show_Pos = &shown;
        panel->Default_Pos = &back;
        panel->Neon_Show_Pos = holder;
        Make_Sign(2);
        // The workshop pose of the sign, which the panel must not keep.
        pipes_root->Set_Local_Position({4, 5, 6});
        pipes_root->Set_Local_Euler_Angles({0, 0, 30});
        pipes_root->Set_Local_Scale({2, 2, 2});
    }
};

// Follows one sign through both calls: hung with its pattern running, then destroyed along with
// its place on the holder.
TEST_F(Panel, ShowHangsTheLitSignAtTheNodeAndDefaultRemovesIt) {
    auto& animation = pipes_root->Add_Component<Pipe_Animation_Control>();
    animation.Animation_Mode = e_Pipe_Animation::Blink;
    animation.Start_Animation();

    panel->Set_Show_Position();
    EXPECT_LT(glm::distance(board->Position(), panel->Show_Pos->Position()), 1e-5f);
    EXPECT_NEAR(board->Euler_Angles().z, 10.0f, 1e-3f);
    ASSERT_EQ(pipes_root->Parent(), holder);
    EXPECT_EQ(pipes_root->Local_Position(), eng::Vec3(0));
    EXPECT_EQ(pipes_root->Local_Scale(), eng::Vec3(1));
    EXPECT_NEAR(glm::angle(pipes_root->Local_Rotation()), 0.0f, 1e-5f);
    // Blink's rows begin 0, 1, so its second step lights both tubes and the pattern reads "11".
    Tick(15);  // the pattern keeps running on the panel: blink's second step
    EXPECT_EQ(Lit_Pattern(), "11");

    // A separate reference is kept to observe the destruction: it must turn empty once the object
    // is gone.
    eng::Ref<eng::Scene_Object> sign = pipes_root;
    panel->Set_Default_Position();
    EXPECT_LT(glm::distance(board->Position(), panel->Default_Pos->Position()), 1e-5f);
    // The removal is checked after a tick, not straight after the call.
    Tick();
    EXPECT_FALSE(sign);
    EXPECT_EQ(holder->Child_Count(), 0u);
}

// With no player control there is no Pipes_Root to fetch, so the call warns and returns after the
// panel has already moved.
TEST_F(Panel, ShowWithoutALevelMovesOnlyThePanel) {
    Orv::Player_Control = nullptr;
    panel->Set_Show_Position();
    EXPECT_LT(glm::distance(board->Position(), panel->Show_Pos->Position()), 1e-5f);
    EXPECT_EQ(holder->Child_Count(), 0u);
    EXPECT_TRUE(engine.Log().Contains("Neon_Panel: Set_Show_Position(): no sign to show!"));
}

}  // namespace
}  // namespace neon::testing
