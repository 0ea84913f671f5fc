// Material_Library: the engine's cache of named materials, loaded from content/materials/<name>.json.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Material.h"
#include "engine/scene/Engine.h"

namespace eng {

// File format (every key optional; unknown keys are errors):
//   {"description": "...", "Shader": "Standard", "Color": [r, g, b, a], "Use_Vertex_Colors": true,
//    "Emission_Color": [r, g, b, a], "Transparent": false, "Keywords": ["_EMISSION"]}
// Colours are four finite numbers, nominally 0..1.
// One library per engine: engine.Extension<Material_Library>(). It tells the scene manager about
// itself, so Scene_Manager::Unload_Unused_Assets also releases materials nobody holds any more.
class Material_Library final : public Engine::Extension_Base {
public:
    explicit Material_Library(Engine& engine);

    // The shared material `name`, loaded on first use and cached. Every caller gets the same
    // object. Throws Load_Error naming the file (and the key inside it) when the name is unsafe,
    // the file is missing or unreadable, or its content is malformed.
    std::shared_ptr<Material> Get(const std::string& name);
    // The cached material, or null (never loads).
    std::shared_ptr<Material> Find(const std::string& name) const;
    // Puts a material made in code under its Name, so scenes can name it. Replaces an existing entry.
    void Add(std::shared_ptr<Material> material);

    // Drops the cached materials that only the library still holds. Returns how many.
    size_t Release_Unused();
    size_t Cached_Count() const { return cache_.size(); }

    // Parses one material's JSON; `label` names the source in error messages. Throws Load_Error.
    static Material Parse(const nlohmann::json& j, const std::string& name, const std::string& label);
    // The same from text (malformed JSON included).
    static Material Parse_Text(const std::string& text, const std::string& name, const std::string& label);

private:
    Engine& engine_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> cache_;
};

}  // namespace eng
