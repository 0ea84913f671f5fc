// The delayed element: shown once its delay has passed, and a later hide or show replaces a pending show.
#include "ui/Delay_Show_Element.h"

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"

namespace neon {
namespace {

struct Delayed : ::testing::Test {
    eng::Headless_Platform platform;
    eng::Engine engine{platform};
    eng::Scene_Object& holder = engine.Create_Object("Holder");
    eng::Scene_Object& button = engine.Create_Object("Button", &holder);
    Delay_Show_Element& delayed = holder.Add_Component<Delay_Show_Element>();

    Delayed() { delayed.Element = eng::Ref<eng::Scene_Object>(&button); }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) {
            platform.Advance_Clock(1.0f / 60.0f);
            engine.Tick(1.0f / 60.0f);
        }
    }
};

TEST_F(Delayed, TheElementHidesAtOnceAndShowsWhenTheDelayHasPassed) {
    delayed.Show_Element(1.5f);
    EXPECT_FALSE(button.Active_Self());
    EXPECT_TRUE(delayed.Show_Pending());
    Seconds(1.45f);
    EXPECT_FALSE(button.Active_Self());
    Seconds(0.1f);
    EXPECT_TRUE(button.Active_Self());
    EXPECT_FALSE(delayed.Show_Pending());
}

TEST_F(Delayed, AHideDuringTheDelayKeepsTheElementHidden) {
    delayed.Show_Element(1.0f);
    Seconds(0.5f);
    delayed.Hide_Element();
    Seconds(2.0f);
    EXPECT_FALSE(button.Active_Self());
}

TEST_F(Delayed, ALaterShowReplacesTheEarlierOnesTime) {
    delayed.Show_Element(0.5f);
    Seconds(0.25f);
    delayed.Show_Element(1.0f);
    Seconds(0.5f);  // the first show's time has passed
    EXPECT_FALSE(button.Active_Self());
    Seconds(0.55f);
    EXPECT_TRUE(button.Active_Self());
}

TEST_F(Delayed, WithoutAnElementTheComponentsOwnObjectIsShown) {
    delayed.Element = {};
    delayed.Show_Element(0.0f);
    EXPECT_FALSE(holder.Active_Self());
    Seconds(0.05f);  // the routine runs even while its object is hidden
    EXPECT_TRUE(holder.Active_Self());
}

}  // namespace
}  // namespace neon
