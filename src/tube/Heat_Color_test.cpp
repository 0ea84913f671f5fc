/*
 * Checks the temperature-to-colour rule on both sides of its thresholds and the rounding of the
 * two-bone mix. The two differ on fractions: blends towards a temperature's colour truncate,
 * whereas mixes round to nearest with halves to even.
 */
#include "tube/Heat_Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace neon {
namespace {

using eng::Color32;

// At 0.999 red is 10 + 200 * 0.999 = 209.8, cut to 209. At 17.5 the blend factor is (17.5 - 3) /
// (32 - 3) = 0.5, so alpha 247.5 becomes 247.
TEST(Heat_Color, ThresholdsAndBlends) {
    Heat_Palette p;
    p.Default_Color = {10, 20, 30, 40};
    p.Hot_Color = {210, 120, 30, 240};
    p.Overheat_Color = {250, 0, 0, 255};
    const struct {
        float t;
        Color32 color;
        bool bursts;
    } cases[] = {
        {-0.5f, p.Default_Color, false},  // slow cooling may end just below zero
        {0.0f, p.Default_Color, false},
        {0.5f, {110, 70, 30, 140}, false},
        {0.999f, {209, 119, 30, 239}, false},  // channels truncate toward zero
        {1.0f, p.Hot_Color, false},
        {2.999f, p.Hot_Color, false},
        {3.0f, p.Hot_Color, false},
        {17.5f, {230, 60, 15, 247}, false},  // half way to the overheat colour
        {32.0f, p.Overheat_Color, true},
        {100.0f, p.Overheat_Color, true},
        {std::numeric_limits<float>::quiet_NaN(), p.Overheat_Color, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        // Starts as the opposite of the expected answer, so the check fails if Of leaves the flag
        // unwritten.
        bool bursts = !c.bursts;
        const Color32 got = Heat_Color::Of(c.t, p, bursts);
        EXPECT_EQ(got, c.color) << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a);
        EXPECT_EQ(bursts, c.bursts);
    }
}

TEST(Heat_Color, MixRoundsHalvesToEvenWithOpaqueAlpha) {
    // The halves 0.5, 1.5 and 2.5 go to the even neighbours 0, 2 and 2.
    EXPECT_EQ(Heat_Color::Mix({1, 3, 5, 0}, 0.5f, {0, 0, 0, 0}, 0.5f), (Color32{0, 2, 2, 255}));
    EXPECT_EQ(Heat_Color::Mix({100, 200, 255, 9}, 1.0f, {7, 7, 7, 7}, 0.0f), (Color32{100, 200, 255, 255}));
    EXPECT_EQ(Heat_Color::Mix({0, 0, 0, 0}, 0.25f, {255, 255, 255, 255}, 0.75f),
              (Color32{191, 191, 191, 255}));
}

}  // namespace
}  // namespace neon
