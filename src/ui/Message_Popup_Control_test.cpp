// The message popup: fade in, hold, fade out and gone, and what a second message or a hide does meanwhile.
#include "ui/Message_Popup_Control.h"

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Canvas_Group.h"
#include "engine/ui/Text_Label.h"

namespace neon {
namespace {

struct Popup : ::testing::Test {
    static constexpr float kDt = 0.01f;
    eng::Headless_Platform platform;
    eng::Engine engine{platform};
    eng::Scene_Object& object = engine.Create_Object("Message_Popup");
    eng::Canvas_Group& group = object.Add_Component<eng::Canvas_Group>();
    eng::Text_Label& text = object.Add_Component<eng::Text_Label>();
    Message_Popup_Control& popup = object.Add_Component<Message_Popup_Control>();

    Popup() {
        popup.Canvas_Group = &group;
        popup.Message_Text = &text;
        group.Alpha = 0;
        object.Set_Active(false);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) {
            platform.Advance_Clock(kDt);
            engine.Tick(kDt);
        }
    }
    bool Shown() const { return object.Active_Self(); }
};

TEST_F(Popup, AMessageFadesInHoldsHalfASecondFadesOutAndIsGone) {
    popup.Show_Mesage("NOT ENOUGH COINS!");
    EXPECT_EQ(text.Text, "NOT ENOUGH COINS!");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popup.State, 1);
    Seconds(0.07f);
    EXPECT_NEAR(group.Alpha, 0.07f / 0.15f, 0.01f);
    Seconds(0.10f);  // 0.17 s: full since 0.15 s
    EXPECT_EQ(popup.State, 0);
    EXPECT_EQ(group.Alpha, 1.0f);
    Seconds(0.45f);  // 0.62 s: still held
    EXPECT_EQ(popup.State, 0);
    Seconds(0.05f);  // 0.67 s: fading out
    EXPECT_EQ(popup.State, -1);
    Seconds(0.02f);
    EXPECT_LT(group.Alpha, 1.0f);
    EXPECT_TRUE(Shown());
    Seconds(0.15f);
    EXPECT_EQ(group.Alpha, 0.0f);
    EXPECT_FALSE(Shown());
}

TEST_F(Popup, ASecondMessageReplacesTheTextAndIsHeldHalfASecondFromFullOpacity) {
    popup.Show_Mesage("first");
    Seconds(0.4f);  // held since 0.15 s
    popup.Show_Mesage("second");
    EXPECT_EQ(text.Text, "second");
    Seconds(0.47f);  // 0.87 s: the first hold would have ended at 0.65 s
    EXPECT_EQ(popup.State, 0);
    EXPECT_EQ(group.Alpha, 1.0f);
    Seconds(0.06f);
    EXPECT_EQ(popup.State, -1);

    // Shown again while fading out: it fades back in from where it was, not from nothing.
    const float fading = group.Alpha;
    ASSERT_GT(fading, 0.5f);
    popup.Show_Mesage("third");
    Seconds(0.01f);
    EXPECT_GT(group.Alpha, fading);
}

TEST_F(Popup, HideFadesOutAtOnceFromTheCurrentOpacity) {
    popup.Show_Mesage("message");
    Seconds(0.06f);
    const float reached = group.Alpha;
    popup.Hide_Message();
    EXPECT_EQ(popup.State, -1);
    Seconds(0.01f);
    EXPECT_LT(group.Alpha, reached);
    Seconds(0.06f);
    EXPECT_FALSE(Shown()) << "gone as soon as it is fully transparent";
}

}  // namespace
}  // namespace neon
