#include "engine/physics/World_Shape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

World_Shape Box(Vec3 centre, Vec3 half, float z_degrees = 0) {
    const Quat q = Quat_From_Euler({0, 0, z_degrees});
    const Vec3 axes[3] = {q * Vec3(1, 0, 0), q * Vec3(0, 1, 0), q * Vec3(0, 0, 1)};
    return World_Shape::Make_Box(centre, axes, half);
}

TEST(World_Shape, OverlapCases) {
    const World_Shape unit_box = Box({0, 0, 0}, {1, 1, 1});
    const World_Shape diamond = Box({0, 0, 0}, {1, 1, 1}, 45);  // corners on the axes at sqrt(2)
    struct Case {
        const char* name;
        World_Shape a, b;
        bool overlap;
    };
    const std::vector<Case> cases = {
        {"spheres apart", World_Shape::Make_Sphere({0, 0, 0}, 1), World_Shape::Make_Sphere({2.01f, 0, 0}, 1),
         false},
        {"spheres touching", World_Shape::Make_Sphere({0, 0, 0}, 1), World_Shape::Make_Sphere({2, 0, 0}, 1),
         false},
        {"spheres overlapping", World_Shape::Make_Sphere({0, 0, 0}, 1),
         World_Shape::Make_Sphere({1.99f, 0, 0}, 1), true},
        {"sphere at a face", World_Shape::Make_Sphere({1.9f, 0, 0}, 1), unit_box, true},
        {"sphere inside", World_Shape::Make_Sphere({0.2f, 0, 0}, 0.1f), unit_box, true},
        // Within reach of the box's bounds but not of its corner: (2, 2) is sqrt(2) from (1, 1).
        {"sphere off a corner", World_Shape::Make_Sphere({1.9f, 1.9f, 0}, 1.2f), unit_box, false},
        {"sphere at a corner", World_Shape::Make_Sphere({1.5f, 1.5f, 0}, 0.8f), unit_box, true},
        // (1.2, 1.2) is inside the turned box's bounds and 0.697 from its slanted face.
        {"sphere by a turned face", World_Shape::Make_Sphere({1.2f, 1.2f, 0}, 0.65f), diamond, false},
        {"sphere at a turned face", World_Shape::Make_Sphere({1.2f, 1.2f, 0}, 0.75f), diamond, true},
        {"boxes touching faces", unit_box, Box({2, 0, 0}, {1, 1, 1}), false},
        {"boxes overlapping", unit_box, Box({1.9f, 0.5f, 0}, {1, 1, 1}), true},
        // Bounds overlap, but the turned box's corner stops short of the face.
        {"turned box short of a face", diamond, Box({2.5f, 0, 0}, {1, 1, 1}), false},
        {"turned box into a face", diamond, Box({2.3f, 0, 0}, {1, 1, 1}), true},
        // Turned boxes whose bounds overlap at their corners only: separated along an edge normal.
        {"turned boxes corner to corner", Box({0, 0, 0}, {1, 0.2f, 1}, 45),
         Box({1.2f, -1.2f, 0}, {1, 0.2f, 1}, 45), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlap);
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlap);
    }
}

TEST(World_Shape, RayEntryPointsAndNormals) {
    const World_Shape sphere = World_Shape::Make_Sphere({0, 0, 5}, 1);
    auto hit = sphere.Raycast({{0, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->Distance, 4);
    EXPECT_FLOAT_EQ(hit->Normal.z, -1);
    EXPECT_FALSE(sphere.Raycast({{0, 0, 0}, {0, 0, 1}}, 3.9f));     // beyond the limit
    EXPECT_FALSE(sphere.Raycast({{0, 0, 0}, {0, 0, -1}}, 100));     // behind the origin
    EXPECT_FALSE(sphere.Raycast({{0, 1.01f, 0}, {0, 0, 1}}, 100));  // passes by
    EXPECT_FALSE(sphere.Raycast({{0, 0, 5}, {0, 0, 1}}, 100));      // starts inside

    const World_Shape box = Box({3, 0, 0}, {1, 0.5f, 0.5f}, 90);  // long axis along world y
    hit = box.Raycast({{0, 0, 0}, {1, 0, 0}}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 2.5f, 1e-5f);
    EXPECT_NEAR(hit->Normal.x, -1, 1e-5f);
    hit = box.Raycast({{3, -5, 0}, {0, 1, 0}}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 4, 1e-5f);
    EXPECT_NEAR(hit->Normal.y, -1, 1e-5f);
    EXPECT_FALSE(box.Raycast({{3.6f, -5, 0}, {0, 1, 0}}, 100));  // parallel, outside the slab
    EXPECT_FALSE(box.Raycast({{3, 0, 0}, {1, 0, 0}}, 100));      // starts inside
}

TEST(World_Shape, NonFiniteShapesAreInvalid) {
    EXPECT_TRUE(World_Shape::Make_Sphere({0, 0, 0}, 1).Is_Valid());
    EXPECT_FALSE(World_Shape::Make_Sphere({NAN, 0, 0}, 1).Is_Valid());
    EXPECT_FALSE(World_Shape::Make_Sphere({0, 0, 0}, INFINITY).Is_Valid());
    EXPECT_FALSE(Box({0, 0, 0}, {1, NAN, 1}).Is_Valid());
}

}  // namespace
}  // namespace eng
