// The game screen's progress look, the failed screen's late buttons and the home badge, on the real main scene.
#include "ui/Game_Screen_Control.h"

#include <gtest/gtest.h>

#include "core/Settings.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UI_Event_System.h"
#include "engine/ui/Widget.h"
#include "ui/Home_Screen_Control.h"
#include "ui/Level_Failed_Screen_Control.h"
#include "ui/Presentation_Fixture.h"
#include "ui/UI_Control.h"

namespace neon {
namespace {

struct Screens : test::Presentation_Fixture {
    Game_Screen_Control& Game_Screen() { return *Orv::UI_Control->Game_Screen_Control; }
};

TEST_F(Screens, TheProgressBarTakesTheCompleteLookOnlyAboveTheShapeRatio) {
    Until_Playing();
    Game_Screen_Control& screen = Game_Screen();
    ASSERT_TRUE(screen.Progress_Fill && screen.Check_Icon);
    // Both pairs must differ, or the checks below would pass whichever look was chosen.
    ASSERT_NE(screen.Default_Icon, screen.Complete_Icon);
    ASSERT_NE(screen.Default_Color, screen.Complete_Color);
    const float ratio = Orv::Settings->Shape_Complete_Ratio;
    // The values step closely around the ratio: a little below it, exactly on it and a little
    // above. The one exactly on it must still give the default look.
    for (const auto& [p, complete] : {std::pair{0.0f, false},
                                      {ratio - 0.01f, false},
                                      {ratio, false},
                                      {ratio + 0.001f, true},
                                      {1.0f, true}}) {
        SCOPED_TRACE(p);
        screen.Update_Level_Progress(p);
        EXPECT_EQ(screen.Progress_Fill->Fill_Amount, p);
        EXPECT_EQ(screen.Progress_Fill->Color, complete ? screen.Complete_Color : screen.Default_Color);
        EXPECT_EQ(screen.Check_Icon->Sprite, complete ? screen.Complete_Icon : screen.Default_Icon);
    }
}

TEST_F(Screens, TheFailedScreenHidesTheGameScreenAndOffersItsButtonsAfterOneAndAQuarterSeconds) {
    Until_Playing();
    Level_Failed_Screen_Control& failed = *Orv::UI_Control->Level_Failed_Screen_Control;
    ASSERT_TRUE(failed.Retry_Button && failed.Skip_Button);
    Orv::UI_Control->Show_Level_Failed_Screen();
    EXPECT_TRUE(failed.Object().Active_Self());
    EXPECT_FALSE(Game_Screen().Object().Active_Self());
    // The two waits bracket the delay of 1.25 s: the buttons are still hidden at 1.2 s and both
    // shown at 1.3 s.
    Seconds(1.2);
    EXPECT_FALSE(failed.Retry_Button->Active_Self() || failed.Skip_Button->Active_Self());
    Seconds(0.1);
    EXPECT_TRUE(failed.Retry_Button->Active_Self() && failed.Skip_Button->Active_Self());
}

TEST_F(Screens, TheHomeBadgeStaysUntilEveryRequestIsCleared) {
    Home_Screen_Control& home = *Orv::UI_Control->Home_Screen_Control;
    ASSERT_TRUE(home.Upgrade_Notification_Icon);
    // The scene may begin with requests of its own, so the test counts from whatever is there.
    // Starting at 2, two shows and one hide give 4 and then 3, which is before + 1.
    const int before = home.Notifications_Count;
    home.Show_Notification_Icon();
    home.Show_Notification_Icon();
    home.Hide_Notification_Icon();
    EXPECT_TRUE(home.Upgrade_Notification_Icon->Active_Self());
    EXPECT_EQ(home.Notifications_Count, before + 1);
    // Runs before + 1 times, once for each request still open, which brings the count to exactly
    // 0.
    for (int i = 0; i <= before; ++i) home.Hide_Notification_Icon();
    EXPECT_FALSE(home.Upgrade_Notification_Icon->Active_Self());
    home.Hide_Notification_Icon();  // never below none
    EXPECT_EQ(home.Notifications_Count, 0);
    // Shows that the extra hide left no debt: a count of -1 would only come back to 0 here and the
    // badge would stay off.
    home.Show_Notification_Icon();
    EXPECT_TRUE(home.Upgrade_Notification_Icon->Active_Self());
}

TEST_F(Screens, TheLoadingFadeKeepsPressesFromTheButtonsAndTheSceneBelow) {
    Until_Playing();
    Game_Screen().Show_Next_Button();
    auto& ui = Engine().Extension<eng::UI_Event_System>();
    const eng::Vec2 next = Game_Screen().Next_Button->Get_Component<eng::Widget>()->Pivot_Screen_Point();
    const eng::Vec2 middle{eng::kScreen_Width / 2.0f, eng::kScreen_Height / 2.0f};
    // Next must answer at this point first, or the null results below would prove nothing about
    // the loading screen.
    ASSERT_NE(ui.Handler_At(next), nullptr);
    Orv::UI_Control->Show_Loading_Screen();
    // The first point lies on a button and the second is the middle of the screen, standing for a
    // press meant for the scene.
    for (const eng::Vec2 p : {next, middle}) EXPECT_EQ(ui.Handler_At(p), nullptr) << p.x << "," << p.y;
    Orv::UI_Control->Hide_Loading_Screen();
    // The same point answers again, so the loading screen only covered the button and did not
    // disable it for good.
    EXPECT_NE(ui.Handler_At(next), nullptr);
}

}  // namespace
}  // namespace neon
