/*
 * Checks that the pulse tables hold usable, distinguishable patterns, and that the scheduler
 * releases pulses by time. The clock is just a number passed in, so no test waits.
 */
#include "backends/sdl2/Rumble_Pattern.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Time from the request to the end of the last pulse, 0.12 + 0.09 = 0.21 s for Success. The
// pattern must not be empty.
float Total_Length(Haptic_Type t) {
    const auto& p = Rumble_Pattern::Pulses(t);
    return p.back().Start + p.back().Duration;
}

TEST(Rumble_Pattern, Each_Type_Feels_Different) {
    for (auto t :
         {Haptic_Type::Success, Haptic_Type::Light_Impact, Haptic_Type::Rigid_Impact, Haptic_Type::Failure}) {
        ASSERT_FALSE(Rumble_Pattern::Pulses(t).empty()) << Haptic_Type_Name(t);
        for (const auto& p : Rumble_Pattern::Pulses(t)) {
            EXPECT_GT(p.Duration, 0.0f);
            EXPECT_GT(std::max(p.Low, p.High), 0.0f);
            EXPECT_LE(std::max(p.Low, p.High), 1.0f);
        }
    }
    EXPECT_LT(Total_Length(Haptic_Type::Light_Impact), Total_Length(Haptic_Type::Success));
    EXPECT_LT(Total_Length(Haptic_Type::Success), Total_Length(Haptic_Type::Failure));
    EXPECT_GT(Rumble_Pattern::Pulses(Haptic_Type::Rigid_Impact)[0].Low,
              Rumble_Pattern::Pulses(Haptic_Type::Light_Impact)[0].Low);
}

TEST(Rumble_Scheduler, Sends_Each_Pulse_Once_When_Due_And_A_New_Request_Replaces_The_Rest) {
    Rumble_Scheduler s;
    s.Request(Haptic_Type::Failure, 10.0);
    // Failure's pulses start at 0 and 0.24 s, so they fall due at 10.0 and 10.24, with nothing new
    // at 10.1.
    EXPECT_EQ(s.Due(10.0).size(), 1u);
    EXPECT_TRUE(s.Due(10.1).empty());
    EXPECT_EQ(s.Due(10.3).size(), 1u);
    EXPECT_TRUE(s.Idle());
    s.Request(Haptic_Type::Success, 20.0);
    // This drops both Success pulses, even the one already due at 20.0 but not yet fetched.
    s.Request(Haptic_Type::Light_Impact, 20.05);
    const auto due = s.Due(21.0);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_FLOAT_EQ(due[0].High, Rumble_Pattern::Pulses(Haptic_Type::Light_Impact)[0].High);
}

}  // namespace
}  // namespace eng
