/*
 * Checks the tube's vertices, triangles, normals and weights in two ways. Small tubes are compared
 * with values worked out by hand; a table of awkward sizes is then run against a plain reference,
 * which must match bit for bit. Data flows as it does for a real tube: Build_Vertices fills the
 * positions, Build_Triangles indexes them, and the normals and weights are derived from those. The
 * tests share no state beyond the constant size table.
 */
#include "tube/Tube_Layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace neon {
namespace {

using eng::Vec2;
using eng::Vec3;

// Copies `count` elements starting at `from`. The range must lie inside the vector, so callers
// assert the total size first or use a tube whose size is known.
std::vector<uint32_t> Slice(const std::vector<uint32_t>& v, size_t from, size_t count) {
    return {v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(from + count)};
}

// 31 rings of 9 vertices give 279. The sides take 6·8·30 = 1440 indices and the two caps 6·6 = 36,
// together 1476.
TEST(Tube_Layout, CountsOfTheDefaultTube) {
    std::vector<Vec3> pos;
    std::vector<Vec2> uv;
    std::vector<uint32_t> tris;
    Tube_Layout::Build_Vertices(8, 30, 0.2f, 3.0f, pos, uv);
    Tube_Layout::Build_Triangles(8, 30, tris);
    EXPECT_EQ(pos.size(), 279u);
    EXPECT_EQ(uv.size(), 279u);
    EXPECT_EQ(tris.size(), 1476u);
    // An index of 279 or more would read past the vertex arrays.
    for (uint32_t i : tris) ASSERT_LT(i, 279u);
}

TEST(Tube_Layout, CapZigzagAndTipReversal) {
    struct Case {
        int radial;
        std::vector<uint32_t> base;
    };
    // Each cap starts at the edge from R − 1 to 0 and steps inwards from both ends in turn. For R
    // = 8 the low end moves to 2, the high end to 6, then low to 3, and so on, until R − 2
    // triangles are made.
    const Case cases[] = {
        {3, {2, 0, 1}},
        {4, {3, 0, 1, 3, 1, 2}},
        {8, {7, 0, 1, 7, 1, 2, 6, 7, 2, 6, 2, 3, 5, 6, 3, 5, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radial);
        const int height = 2;
        std::vector<uint32_t> tris;
        Tube_Layout::Build_Triangles(c.radial, height, tris);
        // Indices in one cap, 18 for R = 8.
        const size_t cap = 3 * static_cast<size_t>(c.radial - 2);
        // Asserted rather than expected, because the slices below would run off a shorter list.
        ASSERT_EQ(tris.size(), 6u * c.radial * height + 2 * cap);
        EXPECT_EQ(Slice(tris, 0, cap), c.base);
        // First vertex of the last ring: 2·9 = 18 for R = 8.
        const uint32_t b = static_cast<uint32_t>(height * (c.radial + 1));
        std::vector<uint32_t> tip;
        // The triangles keep their order but each swaps its outer corners, so the tip winds the
        // opposite way to the base. For R = 3 the offset is 8 and (2, 0, 1) becomes (9, 8, 10).
        for (size_t t = 0; t < cap; t += 3)
            tip.insert(tip.end(), {b + c.base[t + 2], b + c.base[t + 1], b + c.base[t]});
        EXPECT_EQ(Slice(tris, tris.size() - cap, cap), tip);
    }
}

TEST(Tube_Layout, SideQuadsWindAcrossRows) {
    std::vector<uint32_t> tris;
    Tube_Layout::Build_Triangles(3, 2, tris);
    // R = 3, C = 4: quad q = 0 (k = 1, l = 0) follows the one-triangle cap; the last quad is k = 2, l = 2.
    EXPECT_EQ(Slice(tris, 3, 6), (std::vector<uint32_t>{4, 5, 0, 0, 5, 1}));
    // Five quads of six indices come before the last one. Its row starts at 2·4 = 8, so l = 2 is
    // vertex 10, and the row below it supplies 6 and 7.
    EXPECT_EQ(Slice(tris, 3 + 6 * 5, 6), (std::vector<uint32_t>{10, 11, 6, 6, 11, 7}));
}

TEST(Tube_Layout, VerticesSeamAndUvs) {
    std::vector<Vec3> pos;
    std::vector<Vec2> uv;
    const int r = 8, h = 4;
    Tube_Layout::Build_Vertices(r, h, 0.5f, 2.0f, pos, uv);
    const int c = r + 1;
    for (int k = 0; k <= h; ++k) {
        // The seam is compared exactly, not approximately: the sine of the single-precision 2π is
        // about 1.7e-7 instead of 0, so a last column computed from its own angle would leave a
        // tiny gap.
        const Vec3 first = pos[static_cast<size_t>(k * c)];
        const Vec3 seam = pos[static_cast<size_t>(k * c + r)];
        EXPECT_EQ(first, seam) << "row " << k;
        EXPECT_FLOAT_EQ(first.x, 0.5f);
        // Length 2 over 4 rows puts the rings 0.5 apart, and v grows by 0.25 a row.
        EXPECT_FLOAT_EQ(first.y, 0.5f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(uv[static_cast<size_t>(k * c + r)].x, 1.0f);
        EXPECT_FLOAT_EQ(uv[static_cast<size_t>(k * c)].y, 0.25f * static_cast<float>(k));
    }
    // A quarter turn puts column 2 on +z.
    EXPECT_NEAR(pos[2].x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(pos[2].z, 0.5f);
    EXPECT_FLOAT_EQ(uv[2].x, 0.25f);
}

// All corners of a cap triangle share one v, so its UV area is zero and it gives no direction for
// u. Dividing by that area would spread infinities or NaNs into the end rings, which the finite
// check would catch.
TEST(Tube_Layout, TangentsFollowTheRingAndSkipCaps) {
    std::vector<Vec3> pos;
    std::vector<Vec2> uv;
    std::vector<uint32_t> tris;
    Tube_Layout::Build_Vertices(8, 3, 1.0f, 3.0f, pos, uv);
    Tube_Layout::Build_Triangles(8, 3, tris);
    std::vector<Vec3> normals;
    // Purely radial normals, without the caps' pull on the end rings, let every tangent be
    // expected to lie flat around the ring.
    for (const Vec3& p : pos) normals.push_back(glm::normalize(Vec3(p.x, 0, p.z)));
    std::vector<eng::Vec4> tangents;
    eng::Mesh::Compute_Tangents(pos, uv, tris, normals, tangents);
    ASSERT_EQ(tangents.size(), pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
        const Vec3 t(tangents[i]);
        ASSERT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z)) << i;
        EXPECT_NEAR(glm::length(t), 1.0f, 1e-5f) << i;
        EXPECT_NEAR(glm::dot(t, normals[i]), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(t.y, 0.0f, 1e-5f) << i;  // u runs around the tube
        EXPECT_TRUE(tangents[i].w == 1.0f || tangents[i].w == -1.0f);
    }
    // Column 2 (on +z) with u growing towards -x.
    EXPECT_NEAR(tangents[9 + 2].x, -1.0f, 1e-4f);
}

// One vertex height and the two bone slots expected for it. A second slot of bone 0 with weight 0
// means that it is unused.
struct Weight_Case {
    float y;
    int bone0;
    float w0;
    int bone1;
    float w1;
};

// For y = 0.75, a = floor(0.75 + 0.5) = 1, so bones 1 and 0 share the vertex with weights 1 −
// |0.75 − 1.5| = 0.25 and 1 − |0.75 − 0.5| = 0.75.
TEST(Tube_Layout, WeightsBlendBetweenBoneMiddles) {
    // Bone length 1, three bones: t = y.
    const Weight_Case cases[] = {
        {0.0f, 0, 1.0f, 0, 0.0f},  // lower half of bone 0 follows it alone
        {0.25f, 0, 1.0f, 0, 0.0f},
        {0.5f, 1, 0.0f, 0, 1.0f},  // exactly a middle: a = 1, weight moves to
                                   // the lower bone
        {0.75f, 1, 0.25f, 0, 0.75f},
        {1.5f, 2, 0.0f, 1, 1.0f},
        {2.25f, 2, 0.75f, 1, 0.25f},
        {2.5f, 2, 1.0f, 0, 0.0f},  // upper half of the last bone
        {3.0f, 2, 1.0f, 0, 0.0f},
    };
    std::vector<Vec3> pos;
    for (const auto& c : cases) pos.emplace_back(0.0f, c.y, 0.0f);
    std::vector<eng::Bone_Weight> w;
    std::vector<std::vector<int>> lists;
    Tube_Layout::Build_Weights(pos, 1.0f, 3, w, lists);
    for (size_t i = 0; i < pos.size(); ++i) {
        SCOPED_TRACE(cases[i].y);
        EXPECT_EQ(w[i].Bone_Index0, cases[i].bone0);
        EXPECT_FLOAT_EQ(w[i].Weight0, cases[i].w0);
        EXPECT_EQ(w[i].Bone_Index1, cases[i].bone1);
        EXPECT_FLOAT_EQ(w[i].Weight1, cases[i].w1);
    }
    EXPECT_EQ(lists[0], (std::vector<int>{0, 1, 2, 3}));  // t below 1.5
    // A vertex is listed even where its weight is zero: vertex 2, at y = 0.5, weighs nothing on
    // bone 1 yet opens its list.
    EXPECT_EQ(lists[1], (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(lists[2], (std::vector<int>{4, 5, 6, 7}));  // t from 1.5 to the tip
}

// At y = 1.7 the lower bone would come out as floor(2.2) − 1 = 1, which a one-bone tube lacks.
// Such a vertex must stay wholly on bone 0.
TEST(Tube_Layout, OneBoneAndOverrunStayInBounds) {
    std::vector<Vec3> pos = {{0, 0, 0}, {0, 0.5f, 0}, {0, 1.0f, 0}, {0, 1.7f, 0}};
    std::vector<eng::Bone_Weight> w;
    std::vector<std::vector<int>> lists;
    Tube_Layout::Build_Weights(pos, 1.0f, 1, w, lists);
    for (const auto& x : w) {
        EXPECT_EQ(x.Bone_Index0, 0);
        EXPECT_EQ(x.Weight0, 1.0f);
        EXPECT_EQ(x.Weight1, 0.0f);
    }
    EXPECT_EQ(lists[0], (std::vector<int>{0, 1, 2, 3}));
}

// Tube sizes for comparing the ring-by-ring routines with the per-vertex, per-triangle ones, made
// as a tube makes them from its segment size: the fewest sides, odd and even counts, many sides,
// even and odd segments per bone, sizes whose rows and rings round differently in their last
// bits, and one too wide for the normals' shortcut.
struct Size_Case {
    int radial, bones, segments_per_bone;
    float segment, radius;
    // Length and bone length are each rounded from the segment size on their own, so a ring meant
    // to sit on a bone's middle may fall a bit to either side of it.
    int height() const { return bones * segments_per_bone; }
    float length() const { return segment * static_cast<float>(height()); }
    float bone_length() const { return segment * static_cast<float>(segments_per_bone); }
    std::string Name() const {
        return std::to_string(radial) + " sides, " + std::to_string(bones) + " bones of " +
               std::to_string(segments_per_bone) + " segments of " + std::to_string(segment) + ", radius " +
               std::to_string(radius);
    }
};
const Size_Case kSizes[] = {
    {3, 1, 2, 0.1f, 0.2f},
    {3, 2, 2, 1.0f, 1.0f},
    {4, 3, 2, 0.1f, 0.05f},
    {5, 3, 3, 0.07f, 0.13f},
    {7, 9, 4, 0.07f, 0.13f},
    {8, 10, 3, 0.1f, 0.2f},
    {8, 15, 2, 0.07f, 0.07f},
    {13, 20, 2, 2.5f, 1.7f},
    {32, 32, 2, 0.01f, 0.01f},
    {9, 7, 5, 0.03f, 0.2f},
    {6, 12, 4, 0.01f, 3.3f},
    {8, 2, 2, 0.5f, 1e20f},  // too wide for the side's shortcut: the general routine
};

template <class T>
bool Same_Bits(const std::vector<T>& a, const std::vector<T>& b) {
    // The size test must come first, or memcmp could read past the shorter vector. Unlike ==, this
    // tells 0 from −0, and T must have no padding, as those bytes would be compared too.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

TEST(Tube_Layout, RingByRingNormalsAreTheMeshNormalsBitForBit) {
    for (const Size_Case& c : kSizes) {
        SCOPED_TRACE(c.Name());
        std::vector<Vec3> pos;
        std::vector<Vec2> uv;
        std::vector<uint32_t> tris;
        Tube_Layout::Build_Vertices(c.radial, c.height(), c.radius, c.length(), pos, uv);
        Tube_Layout::Build_Triangles(c.radial, c.height(), tris);
        std::vector<Vec3> expected, normals(3, Vec3(7.0f));  // stale contents are overwritten
        // The general routine is the reference; both get the same positions and triangles.
        eng::Mesh::Compute_Normals(pos, tris, expected);
        Tube_Layout::Build_Normals(c.radial, c.height(), pos, tris, normals);
        EXPECT_TRUE(Same_Bits(normals, expected));
    }
}

TEST(Tube_Layout, WeightsOfWholeRingsAreThePerVertexRuleBitForBit) {
    for (const Size_Case& c : kSizes) {
        SCOPED_TRACE(c.Name());
        std::vector<Vec3> pos;
        std::vector<Vec2> uv;
        Tube_Layout::Build_Vertices(c.radial, c.height(), c.radius, c.length(), pos, uv);
        // The rule vertex by vertex, as the tube defines it.
        std::vector<eng::Bone_Weight> expected(pos.size());
        std::vector<std::vector<int>> expected_lists(static_cast<size_t>(c.bones));
        // Vertices are visited in ascending order, so appending keeps each list sorted.
        auto list = [&](int bone, int v) {
            auto& l = expected_lists[static_cast<size_t>(bone)];
            if (std::find(l.begin(), l.end(), v) == l.end())
                l.push_back(v);
        };
        for (size_t i = 0; i < pos.size(); ++i) {
            const float t = pos[i].y / c.bone_length();
            // Counts the bone middles at or below t. With t = 1.2, a = 1, and bones 1 and 0 get
            // 0.7 and 0.3.
            const int a = static_cast<int>(std::floor(t + 0.5f));
            // The clamps make both bones equal below the first middle (a = 0) and above the last
            // (a = bone count), where one bone takes the full weight.
            const int upper = std::min(a, c.bones - 1), lower = std::max(0, a - 1);
            eng::Bone_Weight& w = expected[i];
            w.Bone_Index0 = upper;
            w.Weight0 = 1.0f - std::fabs(t - static_cast<float>(a) - 0.5f);
            list(upper, static_cast<int>(i));
            if (lower == upper) {
                w.Weight0 = 1.0f;
            } else {
                w.Bone_Index1 = lower;
                w.Weight1 = 1.0f - std::fabs(t - static_cast<float>(lower) - 0.5f);
                list(lower, static_cast<int>(i));
            }
        }
        // Wrong sizes and a stray entry check that old contents are replaced, not appended to.
        std::vector<eng::Bone_Weight> weights(2);
        std::vector<std::vector<int>> lists(1, {5});
        Tube_Layout::Build_Weights(pos, c.bone_length(), c.bones, weights, lists);
        EXPECT_TRUE(Same_Bits(weights, expected));
        EXPECT_EQ(lists, expected_lists);
    }
}

}  // namespace
}  // namespace neon
