// Scene_Writer: writes live objects back as scene JSON through the same field descriptions that load
// them, so that a tool (the level editor) can save what it built.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Scene;
class Scene_Object;

class Scene_Writer {
public:
    // The file text of `roots` as a scene: {"objects": [...]} with the keys of `header` (such as a
    // "description") first. Only what differs from a new object or component is written (a field at
    // its default is left out, as hand-written files do); floats are written with at most seven
    // significant digits, so a loaded and saved file is stable byte for byte. References are
    // written as paths from the roots ("Root/Child", "Root/Child:Type"), or as a generated "id"
    // where a path would be ambiguous. Ends with a newline.
    static std::string Write(const std::vector<Scene_Object*>& roots,
                             const nlohmann::ordered_json& header = nlohmann::ordered_json::object());
    static std::string Write(const Scene& scene,
                             const nlohmann::ordered_json& header = nlohmann::ordered_json::object());
};

}  // namespace eng
