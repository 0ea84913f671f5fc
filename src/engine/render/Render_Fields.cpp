/*
 * Converts colours, materials and meshes between component fields and scene JSON. Materials and
 * meshes are stored by name alone: reading resolves a material through the engine's library and
 * builds a mesh from the built-in shapes. Bad input is reported through the context's Fail, and
 * the code after each such call relies on it not returning.
 */
#include "engine/render/Render_Fields.h"

#include "engine/render/Material_Library.h"
#include "engine/render/Primitive_Mesh.h"

namespace eng {

void Field_Traits<Color32>::Read(Color32& m, const nlohmann::json& j, Load_Context& ctx) {
    const char* expected = "expected [r, g, b, a] with integers 0..255";
    if (!j.is_array() || j.size() != 4)
        ctx.Fail(expected);
    uint8_t c[4];
    for (int i = 0; i < 4; ++i) {
        if (!j[i].is_number_integer())
            ctx.Fail(expected);
        // Checked in the wide type before narrowing, since 256 cast to a byte would become 0 and
        // pass unnoticed.
        const long long v = j[i].get<long long>();
        if (v < 0 || v > 255)
            ctx.Fail(expected);
        c[i] = static_cast<uint8_t>(v);
    }
    // Assigned only once all four parts have passed, so a refused colour leaves the field as it
    // was.
    m = Color32(c[0], c[1], c[2], c[3]);
}

void Field_Traits<Color32>::Write(const Color32& m, nlohmann::json& j, Save_Context&) {
    j = nlohmann::json::array({m.r, m.g, m.b, m.a});
}

void Field_Traits<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& m, const nlohmann::json& j,
                                                   Load_Context& ctx) {
    if (j.is_null()) {
        m = nullptr;
        return;
    }
    if (!j.is_string())
        ctx.Fail("expected a material name or null");
    Engine* engine = ctx.Loading_Engine();
    if (!engine)
        ctx.Fail("materials can only be named in files loaded into an engine");
    try {
        m = engine->Extension<Material_Library>().Get(j.get<std::string>());
    } catch (const Load_Error& e) {
        // Passes the library's message on through this context, so it is reported like the field's
        // other errors.
        ctx.Fail(e.what());
    }
}

void Field_Traits<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& m, nlohmann::json& j,
                                                    Save_Context&) {
    if (m)
        j = m->Name;
    else
        j = nullptr;
}

void Field_Traits<std::shared_ptr<Mesh>>::Read(std::shared_ptr<Mesh>& m, const nlohmann::json& j,
                                               Load_Context& ctx) {
    if (j.is_null()) {
        m = nullptr;
        return;
    }
    if (!j.is_string())
        ctx.Fail("expected a built-in mesh name (\"Cube\", \"Quad\") or null");
    m = Make_Primitive_Mesh(j.get<std::string>());
    if (!m)
        ctx.Fail("unknown mesh \"" + j.get<std::string>() + "\" (built-in meshes: \"Cube\", \"Quad\")");
}

void Field_Traits<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& m, nlohmann::json& j,
                                                Save_Context&) {
    // Decided by name, not by content: a recoloured \"Cube\" is still written as \"Cube\" and
    // reads back white.
    if (m && Is_Primitive_Mesh_Name(m->Name))
        j = m->Name;
    else
        j = nullptr;
}

}  // namespace eng
