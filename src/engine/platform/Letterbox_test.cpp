#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct Fit_Case {
    int Window_W, Window_H, Drawable_W, Drawable_H;
    Pixel_Rect Expected;
};

TEST(Letterbox, Fits_The_Portrait_Screen_Centred_With_Bars) {
    const Fit_Case cases[] = {
        {540, 960, 540, 960, {0, 0, 540, 960}},      // exact aspect
        {540, 960, 1080, 1920, {0, 0, 1080, 1920}},  // high-DPI drawable, twice the points
        {1000, 960, 1000, 960, {230, 0, 540, 960}},  // wide: bars left and right
        {540, 1200, 540, 1200, {0, 120, 540, 960}},  // tall: bars top and bottom
    };
    for (const auto& c : cases) {
        Letterbox box;
        box.Resize(c.Window_W, c.Window_H, c.Drawable_W, c.Drawable_H);
        const auto& v = box.Viewport();
        EXPECT_EQ(v.X, c.Expected.X) << c.Window_W << "x" << c.Window_H;
        EXPECT_EQ(v.Y, c.Expected.Y);
        EXPECT_EQ(v.Width, c.Expected.Width);
        EXPECT_EQ(v.Height, c.Expected.Height);
    }
}

TEST(Letterbox, Maps_Window_Points_To_Logical_With_Y_Up) {
    Letterbox box;
    box.Resize(1000, 960, 2000, 1920);  // wide window on a high-DPI screen
    // Top-left corner of the letterboxed area in points is (230, 0).
    const Vec2 top_left = box.Window_To_Logical({230.0f, 0.0f});
    EXPECT_NEAR(top_left.x, 0.0f, 1e-3f);
    EXPECT_NEAR(top_left.y, 1920.0f, 1e-3f);
    const Vec2 centre = box.Window_To_Logical({500.0f, 480.0f});
    EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
    // On the left bar: outside the screen, not clamped.
    EXPECT_LT(box.Window_To_Logical({10.0f, 480.0f}).x, 0.0f);
    const Vec2 back = box.Logical_To_Window(box.Window_To_Logical({321.0f, 123.0f}));
    EXPECT_NEAR(back.x, 321.0f, 1e-3f);
    EXPECT_NEAR(back.y, 123.0f, 1e-3f);
}

TEST(Letterbox, Survives_A_Zero_Sized_Window) {
    Letterbox box;
    box.Resize(0, 0, 0, 0);
    EXPECT_GE(box.Viewport().Width, 1);
    const Vec2 p = box.Window_To_Logical({0.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace eng
