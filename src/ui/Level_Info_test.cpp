// The home step's level info, the level path indicators and the effects of the screens, on the real main scene.
#include <gtest/gtest.h>

#include "core/Game_Control.h"
#include "core/Main_Game_Control.h"
#include "core/Settings.h"
#include "engine/fx/Particle_System.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text_Label.h"
#include "ui/Home_Screen_Control.h"
#include "ui/Level_Group_Control.h"
#include "ui/Level_Part_Indicator_Control.h"
#include "ui/Presentation_Fixture.h"
#include "ui/UI_Control.h"

namespace neon {
namespace {

struct Level_Info : test::Presentation_Fixture {
    Home_Screen_Control& Home() { return *Orv::UI_Control->Home_Screen_Control; }
    Level_Group_Control& Group() { return *Home().Level_Info_Group; }
};

TEST_F(Level_Info, TheHomeStepShowsTheNextLevelCountedFromOneUntilItStarts) {
    Until_Playing();
    ASSERT_TRUE(Home().Level_Text && Home().Level_Info_Group);
    EXPECT_FALSE(Group().Object().Active_In_Hierarchy());
    // A won level leads through the home step (auto-play) into the next one.
    Orv::Main_Game_Control->Achievement_Unlock_Show_Complete(false);
    ASSERT_EQ(Orv::Game_Control->Current_Level_Index, 1);
    Seconds(0.4f);
    EXPECT_FALSE(Group().Object().Active_In_Hierarchy());
    Seconds(0.15f);
    EXPECT_TRUE(
        Group().Object().Active_In_Hierarchy());  // 0.5 s in, on screen although the home overlay is not
    EXPECT_EQ(Home().Level_Text->Text, "Level 2");
    EXPECT_EQ(Group().Level_Icon->Sprite, "icon_" + Orv::Game_Control->Get_Current_Level_Scene_Name());
    // The path: level 1 done, level 2 current, level 3 to come.
    ASSERT_EQ(Group().Level_Parts.size(), 3u);
    EXPECT_EQ(Group().Level_Parts[0]->Background->Color, Orv::Settings->Icon_BG_Completed);
    EXPECT_FLOAT_EQ(Group().Level_Parts[1]->Object().Local_Scale().x, 1.25f);
    EXPECT_FLOAT_EQ(Group().Level_Parts[2]->Object().Local_Scale().x, 0.9f);
    EXPECT_EQ(Group().Level_Parts[2]->Food_Icon->Sprite, "icon_" + Orv::Game_Control->Levels[2]);
    Seconds(2.0f);  // the next level has started
    EXPECT_TRUE(Orv::Game_Control->Playing);
    EXPECT_FALSE(Group().Object().Active_In_Hierarchy());
}

TEST_F(Level_Info, AnUnknownSceneKeepsThePreviousIcon) {
    Until_Playing();
    Group().Level_Icon->Sprite = "kept";
    EXPECT_EQ(Group().Find_Level_Icon("level_0"), nullptr);  // exact names only
    Orv::Game_Control->Levels = {"not_a_level"};
    Group().Update_Group_Display();
    EXPECT_EQ(Group().Level_Icon->Sprite, "kept");
    ASSERT_TRUE(Group().Find_Level_Icon("level_03"));
    EXPECT_EQ(Group().Find_Level_Icon("level_03")->Sprite, "icon_level_03");
}

TEST_F(Level_Info, APartIndicatorFollowsItsStatusAndProgress) {
    Frames(1);
    Level_Part_Indicator_Control& part = *Group().Level_Parts[1];
    eng::Picture& bar = *part.Progress_Bar;
    part.Set_Status(1);
    EXPECT_FALSE(bar.Object().Active_Self());
    EXPECT_EQ(part.Background->Color, eng::Vec4(1.0f));
    EXPECT_FLOAT_EQ(part.Object().Local_Scale().y, 0.9f);
    part.Set_Status(0);  // the bar comes back, not only its frame
    EXPECT_TRUE(bar.Object().Active_Self());
    EXPECT_TRUE(bar.Object().Parent()->Active_Self());
    EXPECT_FLOAT_EQ(part.Object().Local_Scale().z, 1.25f);
    part.Set_Status(-1);
    EXPECT_EQ(part.Background->Color, Orv::Settings->Icon_BG_Completed);
    part.Set_Status(7);  // anything else changes nothing
    EXPECT_EQ(part.Background->Color, Orv::Settings->Icon_BG_Completed);
    EXPECT_FLOAT_EQ(part.Object().Local_Scale().x, 0.9f);
    for (auto [p, fill] : {std::pair{0.0f, 0.1f}, {0.5f, 0.5f}, {1.0f, 0.9f}, {-3.0f, 0.1f}, {4.0f, 0.9f}}) {
        part.Set_Progress(p);
        EXPECT_FLOAT_EQ(bar.Fill_Amount, fill) << p;
    }
    eng::Picture& icon = *Orv::Game_Control->Level_Icons[4].Get()->Object().Get_Component<eng::Picture>();
    part.Set_Food_Icon(icon);
    EXPECT_EQ(part.Food_Icon->Sprite, icon.Sprite);
}

TEST_F(Level_Info, TheScreensEffectsAreInTheSceneAndPlayFromTheStart) {
    Until_Playing();
    UI_Control& ui = *Orv::UI_Control;
    ASSERT_TRUE(ui.Confetti_Particles && ui.Mini_Confetti_Particles && ui.Tube_Crash_Particles);
    ui.Play_Mini_Confetti();
    Frames(1);
    const int mini = ui.Mini_Confetti_Particles->Particle_Count();
    EXPECT_GT(mini, 0);
    ui.Play_Mini_Confetti();  // cleared first: the count starts over, it does not add up
    Frames(1);
    EXPECT_EQ(ui.Mini_Confetti_Particles->Particle_Count(), mini);
    const float depth = ui.Tube_Crash_Particles->Object().Position().z;
    ui.Play_Tube_Crash_Particles({1.5f, -2.0f, 9.0f});
    EXPECT_EQ(ui.Tube_Crash_Particles->Object().Position(), eng::Vec3(1.5f, -2.0f, depth));
    Frames(1);
    EXPECT_GT(ui.Tube_Crash_Particles->Particle_Count(), 0);
    ui.Show_End_Game_Screen();
    Seconds(1.9f);
    EXPECT_EQ(ui.Confetti_Particles->Particle_Count(), 0);
    Seconds(0.2f);  // 2 s after the level-completed screen opened
    EXPECT_GT(ui.Confetti_Particles->Particle_Count(), 0);
}

}  // namespace
}  // namespace neon
