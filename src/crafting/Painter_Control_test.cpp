// The painters on the workbench of the real main scene over a two-tube level: the 0.25 s selection
// countdown on the dial, spraying across tubes, the gradient's speed, the video lock and dimming.
#include "crafting/Painter_Control.h"

#include <gtest/gtest.h>

#include "core/Main_Game_Control.h"
#include "core/Settings.h"
#include "crafting/Barometer_Control.h"
#include "crafting/Spray_Effect_Control.h"
#include "crafting/Workbench_Test_Fixture.h"
#include "engine/fx/Particle_System.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh_Renderer.h"
#include "monetization/Monetization_Control.h"
#include "monetization/Monetization_Test_Support.h"
#include "ui/Audio_Control.h"

namespace neon::test {
namespace {

using S = Unlockabe_Item::e_Item_State;
constexpr eng::Color32 kRed{255, 40, 70, 255};  // the red painter's colour in the main scene

struct Painter : Workbench_Fixture {
    Painter_Control* red = nullptr;
    void SetUp() override {
        Workbench_Fixture::SetUp();
        if (HasFatalFailure())
            return;
        player->Switch_To_Painting_Mode();  // every tube shown, the painters out
        red = &Tool<Painter_Control>("Painters_Root/Red_Painter");
    }
    Barometer_Control& Dial() { return *red->Barometer; }
    static bool Painted(const ProceduralCylinder& tube, int i, eng::Color32 c) {
        return tube.Bones_Painted[i] && tube.Bone_Colors[i] == c;
    }
    static int Painted_Count(const ProceduralCylinder& tube) {
        return static_cast<int>(std::count(tube.Bones_Painted.begin(), tube.Bones_Painted.end(), true));
    }
};

TEST_F(Painter, RestingOnATubeForAQuarterSecondSelectsItAndSprays) {
    red->On_Pointer_Down(Screen(Bone_Middle(5)));
    EXPECT_TRUE(red->Painter_On_Hold);
    EXPECT_TRUE(red->Paint_Point->Active_Self());
    Frames(1);  // bones 4 to 6 enter the nozzle: the dial shows and the countdown runs
    EXPECT_TRUE(Dial().Object().Active_Self());
    Frames(11);  // 0.24 s
    EXPECT_FALSE(red->Painting);
    EXPECT_NEAR(Dial().Current_Angle, 127.0f - 254.0f * 0.96f, 0.01f);
    EXPECT_EQ(Painted_Count(*tube_a), 0);

    Frames(1);
    EXPECT_TRUE(red->Painting);
    EXPECT_FALSE(Dial().Object().Active_Self());
    EXPECT_FLOAT_EQ(red->Choosing_Countdown, Painter_Control::Choosing_Countdown_Default);
    for (int i = 0; i < kBones; ++i) EXPECT_EQ(tube_a->Bones_Painted[i], i >= 4 && i <= 6) << "bone " << i;
    EXPECT_TRUE(Painted(*tube_a, 5, kRed));
    EXPECT_EQ(player->Active_Pipe_Control.Get(), tube_a->Object().Get_Component<Pipe_Control>());
    Spray_Effect_Control& spray = *red->Spray_Effect;
    EXPECT_TRUE(spray.Object().Active_Self());
    EXPECT_EQ(spray.Spray_Particle->Start_Color, eng::To_Color(kRed));
    EXPECT_EQ(spray.Spray_Image->Shared_Material->Color, eng::To_Color(kRed));
    EXPECT_EQ(Orv::Audio_Control->Played().back(), "Spray");
}

TEST_F(Painter, LeavingTheTubeBeforeTheQuarterSecondRestartsTheCountdown) {
    const eng::Vec2 on = Screen(Bone_Middle(5));
    const eng::Vec2 off = Screen({0, -2.5f, 0});
    red->On_Pointer_Down(on);
    Frames(6);
    red->On_Drag(off - on);
    Frames(1);
    EXPECT_FALSE(Dial().Object().Active_Self());
    EXPECT_FLOAT_EQ(red->Choosing_Countdown, 0.25f);
    red->On_Drag(on - off);
    Frames(12);
    EXPECT_FALSE(red->Painting);  // 6 + 12 frames on bones, but not in one stay
    Frames(1);
    EXPECT_TRUE(red->Painting);
}

TEST_F(Painter, WhileSprayingEveryTubeTheZoneCrossesIsPaintedAndTheReleaseStopsIt) {
    red->On_Pointer_Down(Screen(Bone_Middle(5)));
    Frames(13);
    ASSERT_TRUE(red->Painting);
    Pipe_Control* selected = player->Active_Pipe_Control.Get();
    red->On_Drag(Screen(Bone_Middle(2, kTube_B_Y)) - Screen(Bone_Middle(5)));
    Frames(1);
    EXPECT_TRUE(Painted(*tube_b, 2, kRed));
    EXPECT_EQ(Painted_Count(*tube_b), 3);
    EXPECT_EQ(player->Active_Pipe_Control.Get(), selected);  // tube A stays the selected one

    red->On_Pointer_Up();
    EXPECT_FALSE(red->Painter_On_Hold);
    EXPECT_FALSE(red->Painting);
    EXPECT_FALSE(red->Spray_Effect->Object().Active_Self());
    EXPECT_FALSE(red->Paint_Point->Active_Self());
    EXPECT_TRUE(red->Painting_Bones.empty());
    EXPECT_LT(glm::length(red->Object().Position() - red->Default_Position), 1e-4f);
    EXPECT_EQ(Orv::Audio_Control->Stopped().back(), "Spray");
    Frames(13);
    EXPECT_EQ(Painted_Count(*tube_a), 3);  // nothing more once let go
}

TEST_F(Painter, AGradientAdvancesOncePerColourReadSoManyBonesMoveItFaster) {
    red->Colorful = true;
    red->Colorful_Gradient = Color_Gradient({{0, {0, 0, 0, 1}}, {1, {1, 1, 1, 1}}});
    red->On_Pointer_Down(Screen({0, -2.5f, 0}));  // held, away from the tubes
    Frames(1);
    const float per_read = kDt * red->Animation_Speed;
    float advance[2] = {};
    int bones[2] = {1, 10};
    for (int run = 0; run < 2; ++run) {
        red->Painting_Bones.clear();
        for (int i = 0; i < bones[run]; ++i) {
            ProceduralCylinder& tube = i < kBones ? *tube_a : *tube_b;
            red->On_Trigger_Enter(*tube.Bones[i % kBones]->Get_Component<eng::Collider>());
        }
        const float before = red->Color_Time;
        red->Paint_Colliding_Bones();
        advance[run] = red->Color_Time - before;
    }
    // Every listed bone is read once per tube of the level (two here).
    EXPECT_NEAR(advance[0], 2 * per_read, 1e-6f);
    EXPECT_NEAR(advance[1], 10 * advance[0], 1e-5f);
    // Along one pass the colour moves on: tube A's last bone is lighter than its first.
    EXPECT_LT(tube_a->Bone_Colors[0].r, tube_a->Bone_Colors[kBones - 1].r);

    // Read modulo 1; a fixed-colour painter never moves.
    red->Color_Time = 3.0f;
    EXPECT_EQ(red->Current_Color(), eng::To_Color32({per_read, per_read, per_read, 1}));
    red->Colorful = false;
    EXPECT_EQ(red->Current_Color(), kRed);
    EXPECT_FLOAT_EQ(red->Color_Time, 3.0f + per_read);
}

TEST_F(Painter, AVideoLockedPainterAsksForOneVideoPerFiveSecondsAndShinesOnceWon) {
    Painter_Control& rainbow = Tool<Painter_Control>("Painters_Root/Rainbow_Painter");
    ASSERT_EQ(rainbow.State, S::Watch_Ads_Locked);
    EXPECT_TRUE(rainbow.Object().Active_In_Hierarchy());
    EXPECT_TRUE(rainbow.RV_Icon->Active_Self());
    const auto videos = [&] { return Rewarded_Requests(Engine(), "Gameplay"); };
    const eng::Vec3 rest = rainbow.Object().Position();

    rainbow.On_Pointer_Down(Screen(Bone_Middle(5)));
    Frames(10);
    rainbow.On_Pointer_Down(Screen(Bone_Middle(5)));
    EXPECT_EQ(videos(), 1);
    EXPECT_FALSE(rainbow.Painter_On_Hold);
    EXPECT_EQ(rainbow.Object().Position(), rest);
    rainbow.On_Pointer_Up();  // the release still runs and leaves it idle
    EXPECT_FALSE(rainbow.Paint_Point->Active_Self());
    Frames(241);  // five seconds after the first press
    rainbow.On_Pointer_Down(Screen(Bone_Middle(5)));
    EXPECT_EQ(videos(), 2);

    Orv::Main_Game_Control->RV_Completed_For_Item_In_Gameplay(rainbow);
    EXPECT_EQ(rainbow.State, S::In_Use);
    EXPECT_FALSE(rainbow.RV_Icon->Active_Self());
    EXPECT_TRUE(rainbow.New_Item_Shine->Active_Self());
    EXPECT_FALSE(rainbow.RV_Watched_New_Unlock);
    rainbow.On_Pointer_Down(Screen(Bone_Middle(5)));
    EXPECT_TRUE(rainbow.Painter_On_Hold);
    EXPECT_FALSE(rainbow.New_Item_Shine->Active_Self());  // the shine ends with the first use
}

TEST_F(Painter, StateDisplayShowsVideoLockedPaintersAndUnlocksShine) {
    Painter_Control& blue = Tool<Painter_Control>("Painters_Root/Blue_Painter");
    ASSERT_FALSE(blue.Object().Active_Self());
    blue.Set_State(S::Watch_Ads_Locked);  // as a saved game restores it
    EXPECT_TRUE(blue.Object().Active_Self());
    EXPECT_TRUE(blue.RV_Icon->Active_Self());
    blue.Set_State(S::In_Use);
    EXPECT_FALSE(blue.RV_Icon->Active_Self());
    EXPECT_FALSE(blue.New_Item_Shine->Active_Self());  // bought or used, not won by a video in play
    blue.Item_Unlocked();
    EXPECT_TRUE(blue.New_Item_Shine->Active_Self());
}

TEST_F(Painter, DisablingMakesItUntouchableAndDarkEnablingRestoresBoth) {
    eng::Collider& collider = *red->Object().Get_Component<eng::Collider>();
    red->Disable_Painter();
    EXPECT_FALSE(collider.Enabled());
    EXPECT_FALSE(red->Tube_Model->Shared_Material->Is_Keyword_Enabled(eng::kEmission_Keyword));
    red->Enable_Painter();
    EXPECT_TRUE(collider.Enabled());
    EXPECT_TRUE(red->Tube_Model->Shared_Material->Is_Keyword_Enabled(eng::kEmission_Keyword));

    auto workshop = std::make_shared<eng::Material>("Workshop");
    Orv::Settings->Objects_Material = workshop;
    red->Disable_Painter();
    red->Enable_Painter();
    EXPECT_EQ(red->Tube_Model->Shared_Material, workshop);
}

}  // namespace
}  // namespace neon::test
