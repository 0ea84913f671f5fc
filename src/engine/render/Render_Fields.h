// Render_Fields: how colours, materials and meshes are read from and written to scene JSON.
// Include this (it brings Field_Traits.h) in a .cpp whose component serializes one of these types.
#pragma once

#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Field_Traits.h"

namespace eng {

// [r, g, b, a], each an integer 0..255.
template <>
struct Field_Traits<Color32> {
    static void Read(Color32& m, const nlohmann::json& j, Load_Context& ctx);
    static void Write(const Color32& m, nlohmann::json& j, Save_Context& ctx);
    static void Remap(Color32&, const Ref_Remap&) {}
};

// A material by name ("Tube_Glass" is content/materials/Tube_Glass.json), or null. Loaded through
// the engine's Material_Library, so every field naming it shares one material. Copies (Instantiate)
// share the material too.
template <>
struct Field_Traits<std::shared_ptr<Material>> {
    static void Read(std::shared_ptr<Material>& m, const nlohmann::json& j, Load_Context& ctx);
    static void Write(const std::shared_ptr<Material>& m, nlohmann::json& j, Save_Context& ctx);
    static void Remap(std::shared_ptr<Material>&, const Ref_Remap&) {}
};

// A built-in mesh by name (see Primitive_Mesh), or null. Meshes made in code are written as null:
// their owners rebuild them. Copies (Instantiate) share the mesh.
template <>
struct Field_Traits<std::shared_ptr<Mesh>> {
    static void Read(std::shared_ptr<Mesh>& m, const nlohmann::json& j, Load_Context& ctx);
    static void Write(const std::shared_ptr<Mesh>& m, nlohmann::json& j, Save_Context& ctx);
    static void Remap(std::shared_ptr<Mesh>&, const Ref_Remap&) {}
};

}  // namespace eng
