/*
 * Checks that a renderer's world bounds combine its parent's position with the object's own turn,
 * scale and position, first without a mesh and then with the unit cube.
 */
#include "engine/render/Mesh_Renderer.h"

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/render/Primitive_Mesh.h"
#include "engine/scene/Engine.h"

namespace eng {
namespace {

TEST(Mesh_Renderer, World_Bounds_Follow_The_Objects_Turn_Scale_And_Position) {
    Headless_Platform platform;
    Engine engine(platform);
    Scene_Object& parent = engine.Create_Object("Shelf");
    parent.Set_Local_Position({10, 0, 0});
    Scene_Object& box = engine.Create_Object("Box", &parent);
    box.Set_Local_Position({0, 2, 0});
    box.Set_Local_Scale({4, 1, 2});
    box.Set_Local_Euler_Angles({0, 0, 90});
    auto& r = box.Add_Component<Mesh_Renderer>();
    EXPECT_EQ(r.World_Bounds().Center, Vec3(10, 2, 0));  // no mesh: a point at the object
    r.Shared_Mesh = Make_Primitive_Mesh("Cube");
    const Bounds b = r.World_Bounds();
    // The 4-wide x side now stands along y.
    EXPECT_NEAR(b.Center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(b.Center.y, 2.0f, 1e-5f);
    // The cube's half sizes of 0.5, scaled by (4, 1, 2), are (2, 0.5, 1); the quarter turn about z
    // swaps the first two.
    EXPECT_NEAR(b.Extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.Extents.y, 2.0f, 1e-5f);
    EXPECT_NEAR(b.Extents.z, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace eng
