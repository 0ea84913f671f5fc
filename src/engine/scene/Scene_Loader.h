// Scene_Loader: builds scenes and prefabs from the JSON files under content/, all or nothing.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Load_Context.h"

namespace eng {

class Engine;
class Scene;
class Scene_Object;

class Scene_Loader {
public:
    Scene_Loader(Engine& engine, std::filesystem::path content_root);
    ~Scene_Loader();

    const std::filesystem::path& Content_Root() const { return content_root_; }

    // Builds every object of content/scenes/<name>.json as root objects of `scene` and returns
    // them in file order. Nothing is awake yet: the caller wakes the scene once it is complete.
    // Throws Load_Error naming the file and the place in it; on error nothing is left behind.
    std::vector<Scene_Object*> Load_Scene_File(const std::string& name, Scene& scene);
    // The same from text; `label` names the source in messages.
    std::vector<Scene_Object*> Load_Scene_Text(const std::string& text, const std::string& label,
                                               Scene& scene);
    // Builds content/prefabs/<name>.json below `parent` (or as a root of the active scene) and
    // wakes it as Instantiate does. Throws Load_Error.
    Scene_Object& Instantiate_Prefab(const std::string& name, Scene_Object* parent);

    // Drops cached parsed files that no live object was built from. Returns how many.
    size_t Release_Unused();
    size_t Cached_Count() const;

    // A scene or prefab name that stays inside content/: not empty, no path separator, no "..",
    // no drive or control characters.
    static bool Is_Safe_Name(std::string_view name);

    struct Impl;

private:
    std::shared_ptr<const nlohmann::json> Prefab_Doc(const std::string& name);
    std::vector<Scene_Object*> Build_Scene(const nlohmann::json& doc, const std::string& label, Scene& scene);
    void Note_Use(const std::shared_ptr<const nlohmann::json>& doc, Scene_Object* root);

    Engine& engine_;
    std::filesystem::path content_root_;
    std::unique_ptr<Impl> impl_;
    std::string read_buffer_;  // the scene file being loaded
};

}  // namespace eng
