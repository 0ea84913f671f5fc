// Scene: a loaded set of root objects (the main scene, or a level loaded next to it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene_Object.h"

namespace eng {

class Scene final : public Engine_Object {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene() override;

    const std::string& Name() const { return name_; }
    // Root objects in file order.
    std::vector<Scene_Object*> Root_Objects() const;
    size_t Root_Count() const { return roots_.size(); }
    // A root object by name, or an object below one by "root/child" path.
    Scene_Object* Find(std::string_view path) const;
    bool Is_Loaded() const { return loaded_; }

private:
    friend class Scene_Object;
    friend class Scene_Manager;
    friend class Engine;
    friend class Scene_Loader;

    std::string name_;
    std::vector<std::unique_ptr<Scene_Object>> roots_;
    bool loaded_ = false;
    bool unloading_ = false;
};

}  // namespace eng
