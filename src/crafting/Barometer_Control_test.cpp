// The painter's dial: needle angles for values, showing and hiding, and the timed sweep.
#include "crafting/Barometer_Control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"

namespace neon {
namespace {

// A dial with a needle child in a headless engine, stepped at 50 frames a second.
struct Barometer : ::testing::Test {
    static constexpr float kDt = 1.0f / 50;
    eng::Headless_Platform platform;
    eng::Engine engine{platform};
    Barometer_Control* dial = nullptr;
    eng::Scene_Object* tip = nullptr;

    void SetUp() override {
        auto& o = engine.Create_Object("Barometer");
        tip = &engine.Create_Object("Tip", &o);
        // Non-zero x and y angles let a test notice if more than z is written.
        tip->Set_Local_Euler_Angles({10, 20, 0});
        dial = &o.Add_Component<Barometer_Control>();
        dial->Barometer_Tip = tip;
        // Starts hidden, so the tests can see Show and Play_Animation activate it.
        o.Set_Active(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The platform clock and the tick advance by the same step.
            platform.Advance_Clock(kDt);
            engine.Tick(kDt);
        }
    }
    // The needle's z angle in -180 .. 180.
    float Needle() const {
        const float z = tip->Local_Euler_Angles().z;
        // An angle read back as 233 becomes -127, comparable with the marks.
        return z > 180.0f ? z - 360.0f : z;
    }
};

TEST_F(Barometer, ValuesMapLinearlyFromTheStartToTheEndMarkUnclamped) {
    const struct {
        float value, angle;
    } cases[] = {{0, 127}, {0.5f, 0}, {1, -127}, {0.25f, 63.5f}, {-0.25f, 190.5f}, {1.25f, -190.5f}};
    for (const auto& c : cases) {
        dial->Set_Value(c.value);
        EXPECT_NEAR(dial->Current_Angle, c.angle, 1e-4f) << c.value;
        // Compares modulo a full turn: 190.5 may read back as -169.5, which is the same needle
        // position.
        EXPECT_NEAR(std::remainder(Needle() - c.angle, 360.0f), 0.0f, 1e-2f) << c.value;
    }
    // Only the z angle is the needle's.
    EXPECT_NEAR(tip->Local_Euler_Angles().x, 10.0f, 1e-3f);
    EXPECT_NEAR(tip->Local_Euler_Angles().y, 20.0f, 1e-3f);
}

TEST_F(Barometer, ShowStartsAtTheStartMarkAndHideKeepsTheNeedle) {
    dial->Set_Value(0.7f);
    dial->Show();
    EXPECT_TRUE(dial->Object().Active_Self());
    EXPECT_NEAR(Needle(), 127.0f, 1e-2f);
    // Moves the needle off the start mark, so the last check shows that Hide does not reset it.
    dial->Set_Value(1);
    dial->Hide();
    EXPECT_FALSE(dial->Object().Active_Self());
    EXPECT_FALSE(dial->Animating);
    EXPECT_NEAR(Needle(), -127.0f, 1e-2f);
}

TEST_F(Barometer, ATimedSweepTakesOneSecondAndEndsHiddenOnTheEndMark) {
    EXPECT_EQ(Barometer_Control::Get_Animation_Duration(), 1.0f);
    dial->Play_Animation();
    EXPECT_TRUE(dial->Object().Active_Self());
    Frames(25);
    EXPECT_TRUE(dial->Animating);
    // 25 frames are 0.5 s, half of the 254 degree sweep: 127 - 127 = 0.
    EXPECT_NEAR(dial->Current_Angle, 0.0f, 0.05f);
    // 49 frames in all bring the needle to about -121.9, short of the end mark.
    Frames(24);
    EXPECT_TRUE(dial->Object().Active_Self());
    // Two frames, since rounding may leave the 50th just short of or exactly on the mark; the 51st
    // is past it.
    Frames(2);
    EXPECT_FALSE(dial->Animating);
    EXPECT_FALSE(dial->Object().Active_Self());
    // Exact equality holds because the sweep assigns Finish_Angle at its end.
    EXPECT_EQ(dial->Current_Angle, -127.0f);
    EXPECT_NEAR(Needle(), -127.0f, 1e-2f);
}

}  // namespace
}  // namespace neon
