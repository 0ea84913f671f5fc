// The loading fade: its two durations, the delayed hide, and when it keeps touches from what is below.
#include "ui/Loading_Screen_Control.h"

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Picture.h"

namespace neon {
namespace {

// Members are built in the order they stand: the engine needs the platform, the object needs the
// engine, and the Picture is added before the control that looks it up on the same object.
struct Loading : ::testing::Test {
    static constexpr float kDt = 0.01f;
    eng::Headless_Platform platform;
    eng::Engine engine{platform};
    eng::Scene_Object& object = engine.Create_Object("Loading_Screen");
    eng::Picture& picture = object.Add_Component<eng::Picture>();
    Loading_Screen_Control& loading = object.Add_Component<Loading_Screen_Control>();

    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest tick count, so a quotient just under 20 still gives 20
        // ticks instead of 19.
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) {
            platform.Advance_Clock(kDt);
            engine.Tick(kDt);
        }
    }
};

TEST_F(Loading, ShowingTakesTheFadeDurationAndHidingTwiceAsLong) {
    EXPECT_EQ(loading.Alpha(), 0.0f);
    EXPECT_FALSE(picture.Raycast_Target);
    loading.Show();
    EXPECT_TRUE(picture.Raycast_Target) << "touches are caught from the start of the fade";
    // Twenty of the 25 ticks in a 0.25 s fade: t = 0.8 eases to 0.96, just short of full.
    Seconds(0.2f);
    EXPECT_LT(loading.Alpha(), 1.0f);
    Seconds(0.05f);
    EXPECT_EQ(loading.Alpha(), 1.0f);

    loading.Hide();
    EXPECT_FALSE(picture.Raycast_Target);
    // At 0.45 s of 0.5 s, t = 0.9 eases to 0.99, which leaves an alpha of about 0.01.
    Seconds(0.45f);
    EXPECT_GT(loading.Alpha(), 0.0f);
    Seconds(0.05f);
    EXPECT_EQ(loading.Alpha(), 0.0f);

    // A delayed hide leaves the screen up until its delay has passed.
    loading.Show();
    Seconds(0.25f);
    loading.Hide(1.0f);
    Seconds(0.95f);
    EXPECT_EQ(loading.Alpha(), 1.0f);
    EXPECT_TRUE(picture.Raycast_Target);
    // The delay has 0.05 s left and the fade out takes 0.5 s, so 0.6 s covers both with 0.05 s to
    // spare.
    Seconds(0.6f);
    EXPECT_EQ(loading.Alpha(), 0.0f);
}

TEST_F(Loading, PreventTouchOffNeverStartsCatchingTouchesButStillStops) {
    struct Case {
        bool prevent_touch, catching, request, after;
    };
    // The fourth case shows that a refused request changes nothing: a picture already catching
    // touches goes on catching them. The fifth shows that a release works even with Prevent_Touch
    // off.
    for (const Case c :
         {Case{true, false, true, true}, Case{true, true, false, false}, Case{false, false, true, false},
          Case{false, true, true, true}, Case{false, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.prevent_touch << c.catching << c.request);
        loading.Prevent_Touch = c.prevent_touch;
        // Set directly on the picture, so no case depends on the result of the one before.
        picture.Raycast_Target = c.catching;
        loading.Set_Prevent_Touch(c.request);
        EXPECT_EQ(picture.Raycast_Target, c.after);
    }
}

}  // namespace
}  // namespace neon
