/*
 * Checks the queries of Canvas_Group on a chain of three objects, screen, panel and icon, changing
 * the groups step by step and asking again from the icon.
 */
#include "engine/ui/Canvas_Group.h"

#include "engine/ui/UI_Test_Fixture.h"

namespace eng::test {

using Canvas_Group_Test = UI_Test_Fixture;

namespace {

TEST_F(Canvas_Group_Test, AlphaIsTheProductOfEnabledGroupsAbove) {
    Scene_Object& screen = engine.Create_Object("screen");
    Scene_Object& panel = engine.Create_Object("panel", &screen);
    Scene_Object& icon = engine.Create_Object("icon", &panel);
    EXPECT_EQ(Canvas_Group::Effective_Alpha(icon), 1.0f);

    screen.Add_Component<Canvas_Group>().Alpha = 0.5f;
    Canvas_Group& mid = panel.Add_Component<Canvas_Group>();
    mid.Alpha = 0.4f;
    // The icon has no group itself; it gets 0.5 from the screen times 0.4 from the panel.
    EXPECT_FLOAT_EQ(Canvas_Group::Effective_Alpha(icon), 0.2f);
    // The walk goes upward, so the panel's 0.4 does not touch its parent.
    EXPECT_FLOAT_EQ(Canvas_Group::Effective_Alpha(screen), 0.5f);

    mid.Set_Enabled(false);
    EXPECT_FLOAT_EQ(Canvas_Group::Effective_Alpha(icon), 0.5f);
    mid.Set_Enabled(true);
    mid.Alpha = 3.0f;  // clamped, never brightens
    EXPECT_FLOAT_EQ(Canvas_Group::Effective_Alpha(icon), 0.5f);

    EXPECT_TRUE(Canvas_Group::Interactable_At(icon));
    screen.Get_Component<Canvas_Group>()->Interactable = false;
    EXPECT_FALSE(Canvas_Group::Interactable_At(icon));
}

}  // namespace
}  // namespace eng::test
