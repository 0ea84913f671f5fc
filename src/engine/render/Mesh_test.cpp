#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

#include "engine/render/Primitive_Mesh.h"

namespace eng {
namespace {

void Expect_Vec_Near(const Vec3& a, const Vec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A unit square in the x-y plane, clockwise seen from -z, so its front faces -z.
Mesh Make_Quad() {
    Mesh m("quad");
    m.Set_Positions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m.Set_Triangles({0, 1, 2, 0, 2, 3});
    return m;
}

TEST(Mesh, Normals_Of_A_Quad_Point_To_Its_Front) {
    Mesh m = Make_Quad();
    m.Recalculate_Normals();
    ASSERT_EQ(m.Normals().size(), 4u);
    for (const Vec3& n : m.Normals()) Expect_Vec_Near(n, {0, 0, -1});
}

TEST(Mesh, Normals_Are_Weighted_By_Face_Area) {
    // Vertex 0 is shared by a large face in the x-y plane and a small one in the y-z plane.
    Mesh m("fold");
    m.Set_Positions({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, 0, 0.5f}, {0, 0.5f, 0}});
    m.Set_Triangles({0, 1, 2, 0, 3, 4});
    m.Recalculate_Normals();
    // Face normals (0,0,-1) * area 2 and (-1,0,0) * area 0.125, summed and normalised.
    Expect_Vec_Near(m.Normals()[0], glm::normalize(Vec3(-0.125f, 0, -2)));
    Expect_Vec_Near(m.Normals()[1], {0, 0, -1});
    Expect_Vec_Near(m.Normals()[3], {-1, 0, 0});
}

TEST(Mesh, A_Box_Shares_Normals_Across_Joined_Corners_But_Not_Across_A_Split_Seam) {
    // The built-in cube splits every corner (one vertex per face), so each keeps its face's normal.
    auto cube = Make_Primitive_Mesh("Cube");
    ASSERT_EQ(cube->Vertex_Count(), 24u);
    for (size_t v = 0; v < cube->Vertex_Count(); ++v) {
        const Vec3 p = cube->Positions()[v];
        const Vec3 n = cube->Normals()[v];
        // One axis, pointing out of the box.
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(n, p), 0.5f, 1e-5f) << "vertex " << v;
        EXPECT_NEAR(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1.0f, 1e-5f) << "vertex " << v;
    }

    // Two faces of a box sharing an edge; the shared edge's vertices are once joined, once split.
    Mesh joined("joined");
    joined.Set_Positions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, 1, 1}, {1, 0, 1}});
    joined.Set_Triangles({0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5});
    joined.Recalculate_Normals();
    // Vertex 2 has two triangles of the front face and one of the side, vertex 3 the other way round.
    Expect_Vec_Near(joined.Normals()[2], glm::normalize(Vec3(0.5f, 0, -1)));
    Expect_Vec_Near(joined.Normals()[3], glm::normalize(Vec3(1, 0, -0.5f)));
    Expect_Vec_Near(joined.Normals()[0], {0, 0, -1});

    Mesh split("split");
    split.Set_Positions(
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}});
    split.Set_Triangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    split.Recalculate_Normals();
    Expect_Vec_Near(split.Normals()[2], {0, 0, -1});
    Expect_Vec_Near(split.Normals()[5], {1, 0, 0});
}

TEST(Mesh, A_Vertex_In_No_Or_Only_Degenerate_Triangles_Gets_A_Zero_Normal) {
    Mesh m("degenerate");
    m.Set_Positions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}});
    m.Set_Triangles({0, 1, 2});
    m.Recalculate_Normals();
    for (const Vec3& n : m.Normals()) Expect_Vec_Near(n, {0, 0, 0});
}

TEST(Mesh, Bounds_Enclose_Every_Position) {
    Mesh m("points");
    m.Recalculate_Bounds();
    Expect_Vec_Near(m.Get_Bounds().Extents, {0, 0, 0});
    m.Set_Positions({{-1, 2, 3}, {4, -2, 3}, {0, 0, 9}});
    m.Recalculate_Bounds();
    Expect_Vec_Near(m.Get_Bounds().Min(), {-1, -2, 3});
    Expect_Vec_Near(m.Get_Bounds().Max(), {4, 2, 9});
    Expect_Vec_Near(m.Get_Bounds().Center, {1.5f, 0, 6});
    EXPECT_TRUE(m.Get_Bounds().Contains({4, 2, 9}));
    EXPECT_FALSE(m.Get_Bounds().Contains({4.01f, 0, 6}));
}

TEST(Mesh, Bad_Triangles_Are_Refused_And_Leave_The_Mesh_Unchanged) {
    Mesh m = Make_Quad();
    const uint64_t version = m.Version();
    EXPECT_THROW(m.Set_Triangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(m.Set_Triangles({0, 1, 4}), std::invalid_argument);
    EXPECT_EQ(m.Triangles().size(), 6u);
    EXPECT_EQ(m.Version(), version);
    EXPECT_TRUE(m.Is_Valid());

    // Shrinking the positions under the triangles is caught by Is_Valid and tolerated by normals.
    m.Set_Positions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    EXPECT_FALSE(m.Is_Valid());
    m.Recalculate_Normals();
    Expect_Vec_Near(m.Normals()[1], {0, 0, -1});
    // A per-vertex array of another length is inconsistent too.
    Mesh c = Make_Quad();
    c.Set_Colors(std::vector<Color32>(3));
    EXPECT_FALSE(c.Is_Valid());
}

TEST(Mesh, Every_Change_Bumps_The_Version_And_Clear_Empties_Everything) {
    Mesh m = Make_Quad();
    uint64_t last = m.Version(), last_shape = m.Shape_Version();
    // Whether the version moved, and whether the shape's version moved with it.
    auto bumped = [&](bool shape) {
        const bool b = m.Version() > last && (m.Shape_Version() > last_shape) == shape;
        last = m.Version();
        last_shape = m.Shape_Version();
        return b;
    };
    m.Set_Uvs(std::vector<Vec2>(4));
    EXPECT_TRUE(bumped(true));
    const Color32 colors[4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    m.Set_Colors(colors, 4);
    EXPECT_TRUE(bumped(false)) << "a recolouring leaves the shape's version";
    EXPECT_EQ(m.Colors()[3], Color32(13, 14, 15, 16));
    m.Set_Colors(std::vector<Color32>(4));
    EXPECT_TRUE(bumped(false));
    m.Recalculate_Normals();
    EXPECT_TRUE(bumped(true));
    m.Set_Bone_Weights(std::vector<Bone_Weight>(4));
    EXPECT_TRUE(bumped(true));
    m.Clear();
    EXPECT_TRUE(bumped(true));
    EXPECT_EQ(m.Vertex_Count(), 0u);
    EXPECT_TRUE(m.Triangles().empty() && m.Colors().empty() && m.Normals().empty() &&
                m.Bone_Weights().empty());
    EXPECT_EQ(m.Name, "quad");
}

TEST(Mesh, Derived_Tangents_Follow_The_Arrays_When_Read_Until_Set) {
    Mesh m = Make_Quad();
    // u runs along +x over the quad; the extra triangle over vertex 4 has one v at every corner.
    m.Set_Positions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}});
    m.Set_Uvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}});
    m.Set_Triangles({0, 1, 2, 0, 2, 3, 3, 4, 3});
    m.Recalculate_Normals();
    m.Derive_Tangents();
    EXPECT_TRUE(m.Is_Valid());
    const uint64_t version = m.Version();
    std::vector<Vec4> expected;
    Mesh::Compute_Tangents(m.Positions(), m.Uvs(), m.Triangles(), m.Normals(), expected);
    ASSERT_EQ(m.Tangents().size(), 5u);
    EXPECT_EQ(m.Tangents(), expected);
    EXPECT_EQ(m.Version(), version) << "reading derived tangents is no change";
    for (size_t i = 0; i < 4; ++i) {
        Expect_Vec_Near(Vec3(m.Tangents()[i]), {1, 0, 0});
        // The quad faces -z and v runs along +y: cross(normal, tangent) = -y, against v.
        EXPECT_EQ(m.Tangents()[i].w, -1.0f) << i;
    }
    // Vertex 4 is only in a triangle without UV area: some unit vector across its (zero) normal.
    EXPECT_NEAR(glm::length(Vec3(m.Tangents()[4])), 1.0f, 1e-6f);

    // Mirrored UVs turn the tangents round, once the change is read.
    m.Set_Uvs({{1, 0}, {1, 1}, {0, 1}, {0, 0}, {2, 0}});
    Expect_Vec_Near(Vec3(m.Tangents()[0]), {-1, 0, 0});
    EXPECT_GT(m.Version(), version);

    // Tangents set by hand stay as set; so do none at all after Clear.
    m.Set_Tangents(std::vector<Vec4>(5, Vec4(0, 1, 0, 1)));
    m.Set_Uvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}});
    EXPECT_FALSE(m.Tangents_Derived());
    EXPECT_EQ(m.Tangents()[0], Vec4(0, 1, 0, 1));
    m.Derive_Tangents();
    m.Clear();
    EXPECT_FALSE(m.Tangents_Derived());
    EXPECT_TRUE(m.Tangents().empty());

    // Without a UV and a normal per position there is nothing to derive from.
    m = Make_Quad();
    m.Derive_Tangents();
    EXPECT_TRUE(m.Tangents().empty());
    EXPECT_TRUE(m.Is_Valid());
}

TEST(Mesh, Unit_Normals_Of_Many_Are_Each_Unit_Normal_Bit_For_Bit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    // Zero and negative zero, denormals, sums whose square overflows or underflows, infinities and
    // NaN, and plain ones; 4n + 3 of them, so the last few take the one-by-one path.
    std::vector<Vec3> sums = {{0, 0, 0},
                              {-0.0f, 0, -0.0f},
                              {tiny, 0, 0},
                              {3e-20f, 4e-20f, 0},
                              {3e19f, 4e19f, 0},
                              {inf, 1, 1},
                              {nan, 0, 0},
                              {1, -2, 3},
                              {-0.3f, 0.1f, 0.7f},
                              {5e30f, 0, 0},
                              {1e-30f, 1e-30f, 1e-30f}};
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<int32_t>(seed)) / 2147483648.0f;
    };
    while (sums.size() < 39) sums.emplace_back(next() * 3, next() * 0.01f, next() * 100);
    std::vector<Vec3> each = sums;
    for (Vec3& v : each) v = Mesh::Unit_Normal(v);
    Mesh::Unit_Normals(sums.data(), sums.size());
    ASSERT_EQ(std::memcmp(sums.data(), each.data(), sums.size() * sizeof(Vec3)), 0);
    EXPECT_EQ(each[0], Vec3(0.0f));
    EXPECT_EQ(each[4], Vec3(0.0f)) << "its square overflows";
    EXPECT_EQ(each[6], Vec3(0.0f));
    EXPECT_NEAR(each[7].z, 3.0f / std::sqrt(14.0f), 1e-6f);
}

// Copies share their arrays until one changes (built-in meshes are copied onto many objects):
// whatever changes a copy leaves the original, and the other copies, as they were.
TEST(Mesh, A_Copy_Shares_The_Arrays_Until_Either_Changes_Them) {
    const std::function<void(Mesh&)> changes[] = {
        [](Mesh& m) {
            m.Set_Positions({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}});
        },
        [](Mesh& m) { m.Set_Uvs(std::vector<Vec2>(4, Vec2(0.5f))); },
        [](Mesh& m) { m.Set_Normals(std::vector<Vec3>(4, Vec3(0, 0, 1))); },
        [](Mesh& m) { m.Set_Tangents(std::vector<Vec4>(4, Vec4(1, 0, 0, 1))); },
        [](Mesh& m) {
            const Color32 red[4] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
            m.Set_Colors(red, 4);
        },
        [](Mesh& m) { m.Set_Bone_Weights(std::vector<Bone_Weight>(4)); },
        [](Mesh& m) { m.Set_Bind_Poses(std::vector<Mat4>(1, Mat4(2.0f))); },
        [](Mesh& m) {
            m.Set_Triangles({0, 2, 1});
        },
        [](Mesh& m) { m.Clear(); },
    };
    Mesh original = Make_Quad();
    original.Set_Colors(std::vector<Color32>(4, Color32(9, 9, 9, 9)));
    original.Recalculate_Normals();
    const std::vector<Vec3> positions = original.Positions(), normals = original.Normals();
    const std::vector<Color32> colors = original.Colors();
    const std::vector<uint32_t> triangles = original.Triangles();
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        Mesh copy = original;
        const Mesh bystander = original;
        EXPECT_EQ(copy.Positions().data(), original.Positions().data()) << "a copy shares until it changes";
        const uint64_t version = copy.Version();
        changes[i](copy);
        EXPECT_GT(copy.Version(), version);
        EXPECT_EQ(original.Version(), version);
        for (const Mesh* m : std::initializer_list<const Mesh*>{&original, &bystander}) {
            EXPECT_EQ(m->Positions(), positions);
            EXPECT_EQ(m->Normals(), normals);
            EXPECT_EQ(m->Colors(), colors);
            EXPECT_EQ(m->Triangles(), triangles);
            EXPECT_TRUE(m->Uvs().empty() && m->Tangents().empty() && m->Bone_Weights().empty() &&
                        m->Bind_Poses().empty());
        }
    }
    // A change to a mesh no other shares happens in place, as before.
    Mesh alone = Make_Quad();
    alone.Set_Colors(std::vector<Color32>(4));
    const Color32* storage = alone.Colors().data();
    const Color32 white[4] = {
        {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
    alone.Set_Colors(white, 4);
    EXPECT_EQ(alone.Colors().data(), storage);
    // A built-in mesh recoloured on one object leaves the next object's copy white.
    auto painted = Make_Primitive_Mesh("Cube");
    painted->Set_Colors(std::vector<Color32>(painted->Vertex_Count(), Color32(1, 2, 3, 4)));
    EXPECT_EQ(Make_Primitive_Mesh("Cube")->Colors().front(), Color32(255, 255, 255, 255));
}

}  // namespace
}  // namespace eng
