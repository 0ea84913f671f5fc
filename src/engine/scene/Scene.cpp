/*
 * Owns a scene's root objects and finds objects by slash-separated path, one name per level.
 */
#include "engine/scene/Scene.h"

namespace eng {

Scene::~Scene() { roots_.clear(); }

std::vector<Scene_Object*> Scene::Root_Objects() const {
    std::vector<Scene_Object*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// "B/C" picks the first root named "B" and hands "C" to its own Find.
Scene_Object* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->Name() == head)
            return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
}

}  // namespace eng
