/*
 * Checks that polling the wrapper yields just the injected pointers, while the wrapped platform's
 * own events are drained and its clock and quit flag show through.
 */
#include "app/Injected_Platform.h"

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"

namespace neon {
namespace {

TEST(Injected_Platform, ReportsOnlyInjectedPointersButKeepsTheRealClockAndQuit) {
    eng::Headless_Platform real;
    Injected_Platform platform(real);
    real.Advance_Clock(2.5);
    real.Pointer_Down({10.0f, 20.0f});  // the user's mouse: read and dropped
    platform.Pointer_Down({100.0f, 200.0f});
    platform.Pointer_Drag({5.0f, -5.0f});
    std::vector<eng::Pointer_Event> events;
    platform.Poll_Input(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Type, eng::Pointer_Event::Kind::Down);
    // The drag moves the finger from where it went down: 100 + 5 and 200 - 5 give (105, 195).
    EXPECT_EQ(events[1].Position, eng::Vec2(105.0f, 195.0f));
    EXPECT_FALSE(real.Has_Queued());
    EXPECT_DOUBLE_EQ(platform.Real_Time(), 2.5);
    EXPECT_FALSE(platform.Quit_Requested());
    real.Request_Quit();
    EXPECT_TRUE(platform.Quit_Requested());
    // Nothing was injected since the last poll, so this one adds no events.
    events.clear();
    platform.Poll_Input(events);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace neon
