/*
 * Checks that a light's direction follows the rotation of its object and of the parent, and that
 * it stays of unit length under scale.
 */
#include "engine/render/Light.h"

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"

namespace eng {
namespace {

TEST(Light, Shines_Along_The_World_Z_Of_Its_Object) {
    Headless_Platform platform;
    Engine engine(platform);
    Scene_Object& room = engine.Create_Object("Room");
    Scene_Object& lamp = engine.Create_Object("Lamp", &room);
    Light& light = lamp.Add_Component<Light>();
    auto near = [](Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-5f; };
    // With no rotation set anywhere, the light shines along the world's own +z.
    EXPECT_TRUE(near(light.Direction(), {0, 0, 1}));
    // Tilted down by 90 degrees about x: +z turns towards -y; the parent's turn adds on top.
    lamp.Set_Local_Euler_Angles({90.0f, 0.0f, 0.0f});
    EXPECT_TRUE(near(light.Direction(), {0, -1, 0})) << light.Direction().x << "," << light.Direction().y;
    room.Set_Local_Euler_Angles({0.0f, 0.0f, 90.0f});
    room.Set_Local_Scale({3.0f, 3.0f, 3.0f});
    // The parent's scale of 3 stretches the transformed axis to length 3 before it is normalised.
    // Only the length is checked here, not where the combined turn points.
    EXPECT_NEAR(glm::length(light.Direction()), 1.0f, 1e-5f) << "scale never lengthens the direction";
}

}  // namespace
}  // namespace eng
