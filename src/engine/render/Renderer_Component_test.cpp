/*
 * Tests how a renderer gets a private copy of its material on demand, and how a keyword gates a
 * material's emission. The fixture supplies a headless engine and one material, which the tests
 * put on renderers through Shared_Material. Instance_Material swaps its copy into that same slot,
 * so the tests compare addresses to tell copy from source, then write to one and read the other.
 */
#include "engine/render/Renderer_Component.h"

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/scene/Engine.h"

namespace eng {
namespace {

// Members are built in declaration order, so platform has to stay above engine, which is
// constructed from it; destruction runs the other way round.
struct Renderer_Fixture : ::testing::Test {
    Headless_Platform platform;
    Engine engine{platform};
    std::shared_ptr<Material> glass = std::make_shared<Material>("Glass");
};

TEST_F(Renderer_Fixture, Instance_Material_Copies_Once_And_Leaves_The_Shared_One_Alone) {
    glass->Color = Color(0.1f, 0.2f, 0.3f, 1.0f);
    glass->Enable_Keyword("_EMISSION");
    auto& a = engine.Create_Object("A").Add_Component<Skinned_Mesh_Renderer>();
    auto& b = engine.Create_Object("B").Add_Component<Mesh_Renderer>();
    a.Shared_Material = glass;
    b.Shared_Material = glass;

    // The fixture's own pointer keeps glass alive after the copy takes its place in this renderer,
    // so the address comparison is against a live object.
    Material& own = a.Instance_Material();
    EXPECT_NE(&own, glass.get());
    EXPECT_EQ(&a.Instance_Material(), &own);  // the same copy on later calls
    EXPECT_EQ(a.Shared_Material.get(), &own);
    EXPECT_TRUE(a.Has_Instance_Material());
    EXPECT_EQ(own.Name, "Glass");
    EXPECT_TRUE(own.Is_Keyword_Enabled("_EMISSION"));
    EXPECT_FLOAT_EQ(own.Color.y, 0.2f);

    own.Disable_Keyword("_EMISSION");
    own.Color = Color(1, 0, 0, 1);
    EXPECT_TRUE(glass->Is_Keyword_Enabled("_EMISSION"));
    EXPECT_FLOAT_EQ(glass->Color.x, 0.1f);
    EXPECT_EQ(b.Shared_Material, glass);

    // A write to the shared material shows on every renderer still sharing it.
    glass->Disable_Keyword("_EMISSION");
    EXPECT_FALSE(b.Shared_Material->Is_Keyword_Enabled("_EMISSION"));

    // Putting another material in drops the copy; the next call copies that one.
    a.Set_Shared_Material(glass);
    EXPECT_FALSE(a.Has_Instance_Material());
    EXPECT_NE(&a.Instance_Material(), glass.get());
}

TEST_F(Renderer_Fixture, A_Copied_Renderer_Makes_Its_Own_Instance_Rather_Than_Writing_The_Originals) {
    auto& a = engine.Create_Object("A").Add_Component<Mesh_Renderer>();
    a.Shared_Material = glass;
    Material& original_copy = a.Instance_Material();
    original_copy.Color = Color(0, 1, 0, 1);

    auto* b = engine.Instantiate(a.Object()).Get_Component<Mesh_Renderer>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Shared_Material.get(), &original_copy);  // shows what the original showed
    // The clone took the pointer but not the claim to it. If it counted the material as its own,
    // the next call would hand back the original's and the blue write would show there as y = 0, z
    // = 1.
    EXPECT_FALSE(b->Has_Instance_Material());
    b->Instance_Material().Color = Color(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(original_copy.Color.y, 1.0f);
    EXPECT_FLOAT_EQ(original_copy.Color.z, 0.0f);
}

TEST_F(Renderer_Fixture, Instance_Material_Without_Any_Material_Gives_A_Default_One) {
    auto& r = engine.Create_Object("R").Add_Component<Mesh_Renderer>();
    Material& m = r.Instance_Material();
    EXPECT_EQ(m.Shader, "Standard");
    EXPECT_EQ(r.Shared_Material.get(), &m);
}

TEST(Material, Keywords_Switch_Emission_And_Count_Only_Real_Changes) {
    Material m("Objects");
    m.Emission_Color = Color(0.5f, 0.25f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(m.Effective_Emission().x, 0.0f);
    m.Enable_Keyword(kEmission_Keyword);
    // Taken after the first enable, so the repeated enable must leave it at v, and of the two
    // disables only the first may raise it, to v + 1.
    const unsigned v = m.Keyword_Version();
    m.Enable_Keyword("_EMISSION");
    EXPECT_EQ(m.Keyword_Version(), v);
    EXPECT_EQ(m.Keywords().size(), 1u);
    EXPECT_FLOAT_EQ(m.Effective_Emission().x, 0.5f);
    m.Disable_Keyword("_EMISSION");
    m.Disable_Keyword("_EMISSION");
    EXPECT_EQ(m.Keyword_Version(), v + 1);
    EXPECT_FALSE(m.Is_Keyword_Enabled("_EMISSION"));
}

}  // namespace
}  // namespace eng
