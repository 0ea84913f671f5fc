// Frames: entering the frame stage loosens every part; each tap fixes the next part in order and
// reports the share of fixed parts.
#include <gtest/gtest.h>

#include "crafting/Frame_Control.h"
#include "crafting/Tools_Test_Fixture.h"

namespace neon::testing {
namespace {

struct Frames : Tools_Fixture {
    eng::Scene_Object* root = nullptr;
    Frame_Control* frame = nullptr;

    void SetUp() override {
        Tools_Fixture::SetUp();
        root = &engine.Create_Object("Frames_Root");
        root->Set_Active(false);
        frame = Prefab("Frame", root, {0, 0.8f, 0.6f}).Get_Component<Frame_Control>();
        Orv::Game_Control->Frames_Root = root;
        root->Set_Active(true);
        Orv::Game_Control->Init_Frames();
    }
    std::vector<bool> Fixed() const {
        std::vector<bool> out;
        for (const auto& part : frame->Frame_Parts) out.push_back(part->Fixed);
        return out;
    }
    // A frame of `parts` parts built in code, in use below the root.
    Frame_Control& Make_Frame(int parts) {
        auto& o = engine.Create_Object("Big_Frame", root);
        auto& f = o.Add_Component<Frame_Control>();
        for (int i = 0; i < parts; ++i) {
            auto& part = engine.Create_Object("Part_" + std::to_string(i), &o);
            f.Frame_Parts.emplace_back(&part.Add_Component<Frame_Part>());
        }
        return f;
    }
};

TEST_F(Frames, TapsFixPartsInOrderReportQuartersAndPayThePassedThresholds) {
    ASSERT_EQ(frame->Frame_Parts.size(), 4u);
    EXPECT_EQ(Fixed(), (std::vector<bool>{false, false, false, false}));
    settings->Success_Bend_Coins_Range = {5, 6};  // five coins a threshold
    // 0.5 passes 0.33, 0.75 passes 0.66, 1 passes 0.92; Next only once the frame is whole.
    const float progress[] = {0.25f, 0.5f, 0.75f, 1.0f};
    const int coins[] = {0, 5, 10, 15};
    for (size_t tap = 0; tap < 4; ++tap) {
        frame->On_Pointer_Down();
        const Frame_Part& part = *frame->Frame_Parts[tap];
        EXPECT_TRUE(part.Fixed);
        EXPECT_EQ(part.Object().Local_Position(), part.Fixed_Position);
        if (tap + 1 < 4) {
            EXPECT_FALSE(frame->Frame_Parts[tap + 1]->Fixed);
        }
        EXPECT_FLOAT_EQ(player->Current_Level_Progress, progress[tap]);
        EXPECT_EQ(Orv::Game_Control->Coins, coins[tap]) << "tap " << tap + 1;
        EXPECT_EQ(game_screen->Next_Button->Active_Self(), tap == 3) << "tap " << tap + 1;
        EXPECT_EQ(Count_Played("Menu_Click"), tap + 1);
    }
    // A tap on a finished frame reports 1 again, silently, and pays nothing.
    frame->On_Pointer_Down();
    EXPECT_FLOAT_EQ(player->Current_Level_Progress, 1.0f);
    EXPECT_EQ(Orv::Game_Control->Coins, 15);
    EXPECT_EQ(Count_Played("Menu_Click"), 4u);
}

TEST_F(Frames, EnteringTheStageLoosensActiveFramesOnly) {
    std::vector<eng::Vec3> loose;
    for (const auto& part : frame->Frame_Parts) {
        loose.push_back(part->Org_Position);
        EXPECT_NE(part->Org_Position, part->Fixed_Position);  // the prefab's parts start out of place
    }
    auto& spare = Make_Frame(1);
    spare.Object().Set_Active(false);
    spare.Frame_Parts[0]->Fixed = true;
    frame->On_Pointer_Down();
    frame->On_Pointer_Down();
    Orv::Game_Control->Init_Frames();
    EXPECT_EQ(Fixed(), (std::vector<bool>{false, false, false, false}));
    for (size_t i = 0; i < loose.size(); ++i)
        EXPECT_EQ(frame->Frame_Parts[i]->Object().Local_Position(), loose[i]);
    EXPECT_TRUE(spare.Frame_Parts[0]->Fixed);  // a frame not in use is left alone
}

TEST_F(Frames, NineteenOfTwentyIsNotAboveTheNextThreshold) {
    frame->Object().Set_Active(false);
    Frame_Control& big = Make_Frame(20);
    Orv::Game_Control->Init_Frames();
    for (int tap = 0; tap < 19; ++tap) big.On_Pointer_Down();
    EXPECT_FLOAT_EQ(player->Current_Level_Progress, 0.95f);
    EXPECT_FALSE(game_screen->Next_Button->Active_Self());
    big.On_Pointer_Down();
    EXPECT_FLOAT_EQ(player->Current_Level_Progress, 1.0f);
    EXPECT_TRUE(game_screen->Next_Button->Active_Self());
}

TEST_F(Frames, FrameWithoutPartsReportsNothing) {
    frame->Frame_Parts.clear();
    player->Current_Level_Progress = 0.5f;
    frame->On_Pointer_Down();
    EXPECT_FLOAT_EQ(player->Current_Level_Progress, 0.5f);
    EXPECT_TRUE(engine.Log().Contains("Frame: Update_Progress(): frame has no parts!"));
}

}  // namespace
}  // namespace neon::testing
