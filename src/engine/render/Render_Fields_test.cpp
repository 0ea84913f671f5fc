/*
 * Runs the field readers and writers directly on small JSON values, with a bare context in place
 * of the scene loader. Colours must survive a round trip and refuse malformed input; meshes and
 * materials are checked for when a name or null is written or accepted.
 */
#include "engine/render/Render_Fields.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

// Reads outside any engine, failing the way the scene loader does.
struct Bare_Context final : Load_Context, Save_Context {
    void Defer_Reference(std::string, std::function<bool(Engine_Object*)>,
                         std::function<void(Engine_Object*)>) override {}
    // Throwing ends the read at the first bad value, which the EXPECT_THROW checks below depend
    // on.
    [[noreturn]] void Fail(const std::string& message) const override { throw Load_Error(message); }
    std::string Reference_To(const Engine_Object*) const override { return ""; }
};

TEST(Render_Fields, Byte_Colours_Read_Four_Integers_In_Range_And_Write_Them_Back) {
    Bare_Context ctx;
    Color32 c;
    Field_Traits<Color32>::Read(c, nlohmann::json::parse("[255, 0, 128, 7]"), ctx);
    EXPECT_EQ(c, Color32(255, 0, 128, 7));
    nlohmann::json out;
    Field_Traits<Color32>::Write(c, out, ctx);
    EXPECT_EQ(out, nlohmann::json::parse("[255, 0, 128, 7]"));
    // In turn: above the range, below it, not an integer, too few parts, and not an array.
    for (const char* bad : {"[256, 0, 0, 0]", "[-1, 0, 0, 0]", "[0.5, 0, 0, 0]", "[0, 0, 0]", "\"red\""})
        EXPECT_THROW(Field_Traits<Color32>::Read(c, nlohmann::json::parse(bad), ctx), Load_Error) << bad;
}

TEST(Render_Fields, Meshes_And_Materials_Write_Names_Only_For_What_Can_Be_Read_Back) {
    Bare_Context ctx;
    nlohmann::json out;
    Field_Traits<std::shared_ptr<Mesh>>::Write(std::make_shared<Mesh>("ProceduralCylinderMesh"), out, ctx);
    EXPECT_TRUE(out.is_null());
    std::shared_ptr<Mesh> mesh;
    Field_Traits<std::shared_ptr<Mesh>>::Read(mesh, "Quad", ctx);
    // Replaces the null left in `out` by the write above.
    Field_Traits<std::shared_ptr<Mesh>>::Write(mesh, out, ctx);
    EXPECT_EQ(out, "Quad");
    // Without an engine there is no library to name materials from.
    std::shared_ptr<Material> material;
    EXPECT_THROW(Field_Traits<std::shared_ptr<Material>>::Read(material, "Glass", ctx), Load_Error);
    // Null is handled before the engine is looked up, so it reads even in this context.
    Field_Traits<std::shared_ptr<Material>>::Read(material, nullptr, ctx);
    EXPECT_EQ(material, nullptr);
}

}  // namespace
}  // namespace eng
