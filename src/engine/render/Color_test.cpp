/*
 * Pins down the exact bytes of blending and conversion, including factors outside 0..1 and NaN.
 */
#include "engine/render/Color.h"

#include <gtest/gtest.h>

#include <limits>

namespace eng {
namespace {

TEST(Color, Byte_Blend_Clamps_And_Truncates_Every_Channel_Alpha_Included) {
    // Channels run both up and down, so truncation is checked in both directions: 200 to 100 at
    // 0.25 gives 175, and 255 to 0 gives 191.25, hence 191.
    const Color32 a(10, 200, 0, 255), b(20, 100, 255, 0);
    struct Case {
        float t;
        Color32 expected;
    };
    const Case cases[] = {
        {0.0f, a},
        {1.0f, b},
        {0.5f, Color32(15, 150, 127, 127)},  // 127.5 truncates down
        {0.25f, Color32(12, 175, 63, 191)},  // 12.5, 63.75, 191.25 truncate
        {-3.0f, a},
        {7.0f, b},
        {std::numeric_limits<float>::quiet_NaN(), a},
    };
    for (const Case& c : cases) EXPECT_EQ(Lerp(a, b, c.t), c.expected) << "t = " << c.t;
}

TEST(Color, Float_And_Byte_Colours_Convert_Both_Ways) {
    EXPECT_EQ(To_Color32(Color(1.0f, 0.0f, 0.5f, 1.0f)), Color32(255, 0, 128, 255));
    EXPECT_EQ(To_Color32(Color(2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 0.2f)),
              Color32(255, 0, 0, 51));
    for (int v : {0, 1, 127, 128, 254, 255}) {
        const Color32 c(static_cast<uint8_t>(v), 0, 0, 255);
        // Dividing by 255 and rounding back must return the same byte; truncating instead could
        // lose one.
        EXPECT_EQ(To_Color32(To_Color(c)), c);
    }
    const Color f = Lerp(Color(0, 0, 0, 0), Color(1, 2, 3, 4), 0.5f);
    // Only the factor is clamped, not the channels: halfway from 0 to 4 is 2, above the nominal
    // range.
    EXPECT_FLOAT_EQ(f.y, 1.0f);
    EXPECT_FLOAT_EQ(f.w, 2.0f);
}

}  // namespace
}  // namespace eng
