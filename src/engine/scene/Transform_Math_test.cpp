#include "engine/scene/Transform_Math.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Two rotations are the same when they turn the axes alike (to about 0.01 degrees).
void Expect_Same_Rotation(const Quat& a, const Quat& b) {
    const glm::mat3 ma = glm::mat3_cast(a), mb = glm::mat3_cast(b);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(ma[c][r], mb[c][r], 2e-4f) << "column " << c << " row " << r;
}

TEST(Transform_Math, Euler_Round_Trips_Give_The_Same_Rotation_With_Angles_In_Range) {
    const Vec3 cases[] = {{0, 0, 0},       {0, 0, 90},       {0, 0, 359.5f}, {30, 40, 50},    {-30, 200, -75},
                          {89.5f, 30, 40}, {89.99f, 30, 40}, {90, 30, 40},   {-90, 10, 20},   {270, 0, 45},
                          {179, 181, 359}, {45, 0, 0},       {0, 45, 0},     {12, 345, 0.25f}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << e.x << " " << e.y << " " << e.z);
        const Quat q = Quat_From_Euler(e);
        const Vec3 back = Euler_From_Quat(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        Expect_Same_Rotation(Quat_From_Euler(back), q);
    }
    // A coarse sweep, with x passing close to the locks at ±90.
    for (float x = -180; x <= 180; x += 7.49f)
        for (float y = 0; y < 360; y += 61)
            for (float z = 0; z < 360; z += 53) {
                SCOPED_TRACE(testing::Message() << "euler " << x << " " << y << " " << z);
                Expect_Same_Rotation(Quat_From_Euler(Euler_From_Quat(Quat_From_Euler({x, y, z}))),
                                     Quat_From_Euler({x, y, z}));
            }
}

TEST(Transform_Math, Plain_Angles_Come_Back_Unchanged) {
    // Away from x = ±90 the decomposition is unique, so the angles themselves must return.
    const Vec3 cases[] = {{0, 0, 30}, {10, 20, 30}, {350, 10, 200}, {0, 0, 359}, {0, 270, 0}};
    for (const Vec3& e : cases) {
        const Vec3 back = Euler_From_Quat(Quat_From_Euler(e));
        EXPECT_NEAR(back.x, e.x, 1e-3f);
        EXPECT_NEAR(back.y, e.y, 1e-3f);
        EXPECT_NEAR(back.z, e.z, 1e-3f);
    }
}

TEST(Transform_Math, Positive_Z_Turns_X_Towards_Y_And_Order_Is_Z_Then_X_Then_Y) {
    const Vec3 x = Quat_From_Euler({0, 0, 90}) * Vec3(1, 0, 0);
    EXPECT_NEAR(x.x, 0.0f, 1e-6f);
    EXPECT_NEAR(x.y, 1.0f, 1e-6f);
    // z first takes +x to +y, then x takes +y to +z, then y takes +z to +x: back where it started.
    const Vec3 v = Quat_From_Euler({90, 90, 90}) * Vec3(1, 0, 0);
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
    // Positive y turns +z towards +x (the left-handed sense seen from above).
    const Vec3 z = Quat_From_Euler({0, 90, 0}) * Vec3(0, 0, 1);
    EXPECT_NEAR(z.x, 1.0f, 1e-6f);
}

TEST(Transform_Math, Wrap_Degrees_Lands_In_Zero_To_360) {
    const std::pair<float, float> cases[] = {{0, 0},    {360, 0},    {720.5f, 0.5f},     {-1, 359},
                                             {-360, 0}, {-725, 355}, {359.75f, 359.75f}, {-1e-7f, 0}};
    for (auto [in, out] : cases) {
        const float w = Wrap_Degrees(in);
        EXPECT_GE(w, 0.0f) << in;
        EXPECT_LT(w, 360.0f) << in;
        EXPECT_NEAR(w, out, 1e-4f) << in;
    }
}

TEST(Transform_Math, Delta_Degrees_Takes_The_Shorter_Arc) {
    const std::tuple<float, float, float> cases[] = {
        {359, 1, 2}, {1, 359, -2}, {0, 180, 180}, {180, 0, 180}, {10, 200, -170}, {-30, 30, 60}, {720, 0, 0}};
    for (auto [from, to, delta] : cases)
        EXPECT_NEAR(Delta_Degrees(from, to), delta, 1e-4f) << from << " -> " << to;
}

}  // namespace
}  // namespace eng
