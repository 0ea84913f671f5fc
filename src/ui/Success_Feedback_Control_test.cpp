// Success feedback, the spinners and the coins offer on the real main scene.
#include "ui/Success_Feedback_Control.h"

#include <gtest/gtest.h>

#include <set>

#include "core/Game_Control.h"
#include "core/Main_Game_Control.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Text_Label.h"
#include "engine/ui/Widget.h"
#include "items/Store_Item_Group.h"
#include "ui/Audio_Control.h"
#include "ui/Game_Screen_Control.h"
#include "ui/Not_Enough_Coins_Popup_Control.h"
#include "ui/Presentation_Fixture.h"
#include "ui/Rotate_Object.h"
#include "ui/Rotator.h"
#include "ui/UI_Control.h"

namespace neon {
namespace {

struct Feedback : test::Presentation_Fixture {
    Success_Feedback_Control& Control() {
        return *Orv::UI_Control->Game_Screen_Control->Success_Feedback_Control;
    }
    eng::Vec2 Pivot(eng::Scene_Object& o) { return o.Get_Component<eng::Widget>()->Pivot_Screen_Point(); }
};

TEST_F(Feedback, PraiseAndCoinsShowAboveThePointerWithSoundsAndAHaptic) {
    Until_Playing();
    Success_Feedback_Control& c = Control();
    ASSERT_GE(c.Feedback_Elements.size(), 2u);
    Orv::Player_Control->Pointer_Position = {400, 700};
    Haptics().Clear_History();
    Orv::UI_Control->Game_Screen_Control->Play_Successful_Action_Feedback(7);
    ASSERT_GE(c.Last_Element(), 0);
    eng::Animator& praise = *c.Feedback_Elements[static_cast<size_t>(c.Last_Element())];
    EXPECT_EQ(praise.Current_State(), "Success_Feedback");
    EXPECT_NEAR(glm::distance(Pivot(praise.Object()), eng::Vec2(400, 1020)), 0.0f, 1e-3f);
    const float tilt = praise.Object().Local_Euler_Angles().z;
    EXPECT_TRUE(tilt <= c.Random_Rotation + 1e-3f || tilt >= 360 - c.Random_Rotation - 1e-3f) << tilt;
    EXPECT_EQ(c.Coin_Text->Text, "+7 $");
    EXPECT_EQ(c.Coin_Animator->Current_State(), "Coin_Animation");
    EXPECT_NEAR(glm::distance(Pivot(*c.Coin_Element_Base), eng::Vec2(400, 1080)), 0.0f, 1e-3f);
    const auto& played = Orv::Audio_Control->Played();
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[played.size() - 2], "Pop");
    EXPECT_EQ(played.back(), "Tip_Coins");
    EXPECT_EQ(Haptics().Count(eng::Haptic_Type::Light_Impact), 1u);
    // The praise pops up and is gone again once its state has run.
    Seconds(0.15f);
    EXPECT_GT(praise.Object().Local_Scale().x, 1.0f);
    EXPECT_TRUE(praise.Object().Active_Self());
    Seconds(1.1f);
    EXPECT_FALSE(praise.Object().Active_Self());
    EXPECT_FALSE(c.Coin_Element_Base->Active_Self());
    // A press by the top right corner still shows the praise and the label inside the screen.
    Orv::Player_Control->Pointer_Position = {1070, 1900};
    c.Give_Feedback(3);
    eng::Scene_Object& shown = c.Feedback_Elements[static_cast<size_t>(c.Last_Element())]->Object();
    const eng::Rect r = shown.Get_Component<eng::Widget>()->Screen_Rect();
    EXPECT_GE(r.Min.x, 0.0f);
    EXPECT_LE(r.Max.x, eng::kScreen_Width);
    EXPECT_LE(c.Coin_Element_Base->Get_Component<eng::Widget>()->Screen_Rect().Max.y, eng::kScreen_Height);
}

TEST_F(Feedback, QuickSuccessesShowOnePraiseAndALeavingScreenTakesItAlong) {
    Until_Playing();
    Success_Feedback_Control& c = Control();
    auto showing = [&] {
        int n = 0;
        for (auto& e : c.Feedback_Elements) n += e->Object().Active_Self();
        return n;
    };
    // Three thresholds passed on three frames in a row (a fast spray): one praise at a time.
    for (int i = 0; i < 3; ++i) {
        c.Give_Feedback(5);
        Frames(1);
        EXPECT_EQ(showing(), 1);
    }
    EXPECT_TRUE(c.Feedback_Elements[static_cast<size_t>(c.Last_Element())]->Object().Active_Self());
    // The level ends half-way through the animation: nothing is left to come back with the next level.
    Orv::UI_Control->Game_Screen_Control->Hide_Game_Screen();
    Orv::UI_Control->Game_Screen_Control->Show_Game_Screen();
    EXPECT_EQ(showing(), 0);
    EXPECT_FALSE(c.Coin_Element_Base->Active_Self());
}

TEST_F(Feedback, NoCoinsMeansNoCoinLabelButTheRestStill) {
    Until_Playing();
    Success_Feedback_Control& c = Control();
    const std::string before = c.Coin_Text->Text;
    Haptics().Clear_History();
    c.Give_Feedback(0);
    EXPECT_EQ(c.Coin_Text->Text, before);
    EXPECT_NE(c.Coin_Animator->Current_State(), "Coin_Animation");
    EXPECT_EQ(Orv::Audio_Control->Played().back(), "Tip_Coins");
    EXPECT_EQ(Haptics().Count(eng::Haptic_Type::Light_Impact), 1u);
    // Every praise element gets its turn.
    std::set<int> shown;
    for (int i = 0; i < 60; ++i) {
        c.Give_Feedback(0);
        shown.insert(c.Last_Element());
    }
    EXPECT_EQ(shown.size(), c.Feedback_Elements.size());
}

TEST_F(Feedback, SpinnersTurnAtTheirSpeed) {
    Frames(1);
    eng::Scene_Object& a = Engine().Create_Object("Spinner");
    a.Add_Component<Rotator>();  // 70 degrees a second about its own Y
    a.Set_Local_Euler_Angles({0, 0, 90});
    eng::Scene_Object& b = Engine().Create_Object("Wheel");
    auto& wheel = b.Add_Component<Rotate_Object>();
    wheel.Speed = 400;
    Seconds(1.0f);
    EXPECT_NEAR(wheel.Z_Rot, 400 * Engine().Get_Time().Delta * 60, 1e-2f);  // not wrapped
    EXPECT_NEAR(b.Local_Euler_Angles().z, std::fmod(wheel.Z_Rot, 360.0f), 1e-2f);
    // Its own Y axis: after the 90 degree roll, local Y points along -x of the parent.
    const eng::Vec3 y = a.Local_Rotation() * eng::Vec3(0, 1, 0);
    EXPECT_NEAR(y.x, -1.0f, 1e-4f);
    const eng::Vec3 x = a.Local_Rotation() * eng::Vec3(1, 0, 0);
    EXPECT_NEAR(std::abs(x.z), std::sin(glm::radians(70.0f * 60 * Engine().Get_Time().Delta)), 2e-3f);
}

TEST_F(Feedback, AGroupsNewItemBadgeInTheShopIsASpinner) {
    Until_Playing();
    auto& group = *Orv::Game_Control->Heaters_Root->Get_Component<Store_Item_Group>();
    eng::Scene_Object& badge = *group.Notification_Icon;
    ASSERT_NE(badge.Get_Component<Rotator>(), nullptr);
    group.Show_Notification_Icon();
    const eng::Quat before = badge.Local_Rotation();
    Seconds(0.25f);
    EXPECT_LT(std::abs(glm::dot(badge.Local_Rotation(), before)), 0.999f) << "a shown badge turns";
}

TEST_F(Feedback, TheCoinsOfferPaysItsPurchaseOnce) {
    Until_Playing();
    Game_Control& game = *Orv::Game_Control;
    game.Coins = 10;
    int purchases = 0;
    EXPECT_FALSE(game.Spend_Coins(90, [&] { purchases += game.Spend_Coins(90) ? 1 : 0; }));
    Not_Enough_Coins_Popup_Control& popup = *Orv::UI_Control->Not_Enough_Coins_Popup_Control;
    EXPECT_TRUE(popup.Object().Active_Self());
    Orv::Main_Game_Control->RV_Completed_For_Coins();
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(game.Coins, 10);
    EXPECT_EQ(Orv::Audio_Control->Played().back(), "Menu_Click");
    EXPECT_FALSE(popup.Object().Active_Self());
    // A second payout (a video reported twice) grants coins but buys nothing again.
    popup.Give_Coins();
    EXPECT_EQ(purchases, 1);
}

}  // namespace
}  // namespace neon
