// Material: how a renderer shades its mesh (shader, colours, vertex-colour tint, keywords).
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/render/Color.h"

namespace eng {

// Shared between renderers through std::shared_ptr: a change to a shared material shows on every
// renderer that uses it. A renderer that needs its own copy asks for Instance_Material().
// Named materials come from content/materials/<name>.json through Material_Library.
class Material {
public:
    Material() = default;
    explicit Material(std::string name) : Name(std::move(name)) {}

    std::string Name;
    // Which of the backend's shading programs to use ("Standard": lit; "Unlit": colour only).
    // A backend that does not know the name uses "Standard".
    std::string Shader = "Standard";
    // Base colour; multiplied by the vertex colour when Use_Vertex_Colors.
    eng::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool Use_Vertex_Colors = false;
    // Added light, shown only while the "_EMISSION" keyword is enabled.
    eng::Color Emission_Color{0.0f, 0.0f, 0.0f, 1.0f};
    // Blended with alpha and drawn after the opaque meshes.
    bool Transparent = false;

    // Shader variant switches, such as "_EMISSION". Enabling twice is the same as once.
    void Enable_Keyword(std::string_view keyword);
    void Disable_Keyword(std::string_view keyword);
    bool Is_Keyword_Enabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& Keywords() const { return keywords_; }

    // The emission the backend should add: Emission_Color while "_EMISSION" is enabled, else black.
    eng::Color Effective_Emission() const;

    // Bumped by every keyword change. Field writes are not tracked: backends read the fields every frame.
    unsigned Keyword_Version() const { return keyword_version_; }

private:
    std::set<std::string, std::less<>> keywords_;
    unsigned keyword_version_ = 0;
};

// The keyword that turns a material's emission on.
inline constexpr std::string_view kEmission_Keyword = "_EMISSION";

}  // namespace eng
