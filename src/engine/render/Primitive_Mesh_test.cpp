/*
 * Checks the built-in round shapes through their public lookup: size, unit normals that point
 * outward, and triangles whose winding agrees with those normals. It also covers the cylinder's
 * flat caps and the refusal of an unknown name.
 */
#include "engine/render/Primitive_Mesh.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Primitive_Mesh, Round_Shapes_Have_Unit_Size_And_Outward_Normals) {
    for (const char* name : {"Cylinder", "Sphere"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Is_Primitive_Mesh_Name(name));
        auto mesh = Make_Primitive_Mesh(name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(mesh->Is_Valid());
        EXPECT_EQ(mesh->Name, name);
        EXPECT_NEAR(mesh->Get_Bounds().Size().x, 1.0f, 1e-4f);
        EXPECT_NEAR(mesh->Get_Bounds().Size().y, 1.0f, 1e-4f);
        EXPECT_NEAR(mesh->Get_Bounds().Size().z, 1.0f, 1e-3f);
        int inward = 0;
        for (size_t i = 0; i < mesh->Vertex_Count(); ++i) {
            const Vec3 n = mesh->Normals()[i];
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << "vertex " << i;
            inward += glm::dot(n, mesh->Positions()[i]) <= 0.0f;
        }
        EXPECT_EQ(inward, 0) << "every normal points away from the centre";
        // The triangles agree with the normals: recomputing them does not turn them inward.
        Mesh copy = *mesh;
        // The copy stops sharing its normals here, so the mesh keeps the exact ones to compare
        // with.
        copy.Recalculate_Normals();
        int flipped = 0;
        for (size_t i = 0; i < copy.Vertex_Count(); ++i)
            flipped += glm::dot(copy.Normals()[i], mesh->Normals()[i]) < -0.5f;
        // A sphere pole vertex used only by collapsed triangles gets a zero normal and a dot of 0,
        // which the -0.5 limit lets pass.
        EXPECT_EQ(flipped, 0);
    }
    // The cylinder's caps keep sharp edges: flat normals straight up and down.
    auto cylinder = Make_Primitive_Mesh("Cylinder");
    int up = 0, down = 0;
    for (const Vec3& n : cylinder->Normals()) {
        up += n.y > 0.999f;
        down += n.y < -0.999f;
    }
    // Each cap has 25 vertices, its centre and 24 on the rim; side normals have y = 0 and count
    // for neither.
    EXPECT_GE(up, 24);
    EXPECT_GE(down, 24);
    EXPECT_FALSE(Is_Primitive_Mesh_Name("Torus"));
    EXPECT_EQ(Make_Primitive_Mesh("Torus"), nullptr);
}

}  // namespace
}  // namespace eng
