/*
 * Checks the order and extent of the tag search on a small object tree, then the direction of both
 * rotations.
 */
#include "core/Orv_Utils.h"

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"

namespace neon {
namespace {

TEST(Orv_Utils, TaggedDescendantsComeDepthFirstAndExcludeTheParent) {
    eng::Headless_Platform platform;
    eng::Engine engine(platform);
    auto& root = engine.Create_Object("root");
    root.Tag = "T";
    auto& a = engine.Create_Object("a", &root);
    auto& a1 = engine.Create_Object("a1", &a);
    auto& b = engine.Create_Object("b", &root);
    auto& b1 = engine.Create_Object("b1", &b);
    b1.Set_Active(false);  // inactive objects count too
    for (auto* o : {&a, &a1, &b1}) o->Tag = "T";
    // A child that does not match still has its own children searched: b is skipped, b1 is found.
    b.Tag = "other";
    EXPECT_EQ(Orv_Utils::FindObjectsWithTag(root, "T"), (std::vector<eng::Scene_Object*>{&a, &a1, &b1}));
    EXPECT_TRUE(Orv_Utils::FindObjectsWithTag(root, "none").empty());
}

TEST(Orv_Utils, RotationsTurnCounterClockwiseByDegrees) {
    const eng::Vec2 r = Orv_Utils::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    // With cosine 0 and sine -1, x becomes 0 - 2 * -1 = 2 and y becomes 0.
    const eng::Vec3 z = Orv_Utils::Rotate_Z({0, 2, 5}, -90);
    EXPECT_NEAR(z.x, 2.0f, 1e-6f);
    EXPECT_NEAR(z.y, 0.0f, 1e-6f);
    // z is copied, never computed, so exact equality holds.
    EXPECT_EQ(z.z, 5.0f);
}

}  // namespace
}  // namespace neon
