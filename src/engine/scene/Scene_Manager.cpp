/*
 * Owns the loaded scenes and carries out loading and unloading, either at once or through a queue.
 * Load_Scene_Now builds and wakes a scene directly, while Load_Scene_Additive and
 * Unload_Scene_Async only queue a request and return a shared Scene_Operation that the caller can
 * watch. Process_Requests then works through the queue in order and fills in those operations. A
 * new scene joins scenes_ only after its objects were built, and the front of that list serves as
 * the active scene.
 */
#include "engine/scene/Scene_Manager.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Loader.h"

namespace eng {

Scene_Manager::Scene_Manager(Engine& engine, Scene_Loader& loader) : engine_(engine), loader_(loader) {}

Scene_Manager::~Scene_Manager() {
    // Later scenes first: level scenes may point into the main scene, never the other way.
    while (!scenes_.empty()) scenes_.pop_back();
}

Scene& Scene_Manager::Create_Scene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    scenes_.back()->loaded_ = true;
    return *scenes_.back();
}

Scene& Scene_Manager::Load_Scene_Now(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    // Throws on a bad file before the scene is listed, so scenes_ stays as it was. Loaded
    // listeners are not called on this path; only Finish_Load does that.
    std::vector<Scene_Object*> roots = Load_Roots(name, *scene);
    scenes_.push_back(std::move(scene));
    Scene& s = *scenes_.back();
    s.loaded_ = true;
    engine_.Wake(roots);
    return s;
}

std::shared_ptr<const Scene_Operation> Scene_Manager::Load_Scene_Additive(const std::string& name) {
    Request r;
    r.Op = std::make_shared<Scene_Operation>();
    r.Op->Scene_Name = name;
    // The queued copy and the caller share one operation, which is how the result gets back.
    requests_.push_back(r);
    return r.Op;
}

std::shared_ptr<const Scene_Operation> Scene_Manager::Unload_Scene_Async(Scene& scene) {
    // A second unload of a scene still in the queue gets the first request's operation instead of
    // a new one.
    for (const Request& r : requests_)
        if (r.Unload && r.Target.Get() == &scene)
            return r.Op;
    Request r;
    r.Unload = true;
    r.Op = std::make_shared<Scene_Operation>();
    r.Op->Scene_Name = scene.Name();
    r.Op->Target = &scene;
    r.Target = &scene;
    scene.unloading_ = true;
    requests_.push_back(r);
    return r.Op;
}

size_t Scene_Manager::Unload_Unused_Assets() {
    size_t released = loader_.Release_Unused();
    for (auto& release : asset_caches_) released += release();
    return released;
}

void Scene_Manager::Add_Asset_Cache(std::function<size_t()> release_unused) {
    asset_caches_.push_back(std::move(release_unused));
}

void Scene_Manager::Add_Scene_Loaded_Listener(Component& owner, Loaded_Listener listener) {
    listeners_.push_back({&owner, std::move(listener)});
}

// The oldest scene still loaded; when it is unloaded, the next in the list takes over.
Scene* Scene_Manager::Active_Scene() const { return scenes_.empty() ? nullptr : scenes_.front().get(); }

std::vector<Scene*> Scene_Manager::Scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

Scene* Scene_Manager::Find_Scene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->Name() == name)
            return s.get();
    return nullptr;
}

void Scene_Manager::Process_Requests() {
    // Requests made while these are carried out (a listener loading the next scene) wait a frame.
    std::vector<Request> batch;
    batch.swap(requests_);
    for (Request& r : batch) {
        if (r.Unload)
            Finish_Unload(r);
        else
            Finish_Load(r);
    }
}

void Scene_Manager::Set_Scene_Text(const std::string& name, std::string text) {
    // Empty text removes the entry, so the name is read from its file again.
    if (text.empty())
        scene_texts_.erase(name);
    else
        scene_texts_[name] = std::move(text);
}

std::vector<Scene_Object*> Scene_Manager::Load_Roots(const std::string& name, Scene& scene) {
    if (auto it = scene_texts_.find(name); it != scene_texts_.end())
        return loader_.Load_Scene_Text(it->second, name + " (in memory)", scene);
    return loader_.Load_Scene_File(name, scene);
}

void Scene_Manager::Finish_Load(Request& r) {
    auto scene = std::make_unique<Scene>(r.Op->Scene_Name);
    std::vector<Scene_Object*> roots;
    try {
        roots = Load_Roots(r.Op->Scene_Name, *scene);
    } catch (const Load_Error& e) {
        // A queued load has no caller to throw to, so the error goes into the operation and the
        // log. first_load_error_ keeps the earliest message and later failures do not replace it.
        r.Op->Failed = true;
        r.Op->Error = e.what();
        r.Op->Done = true;
        if (first_load_error_.empty())
            first_load_error_ = e.what();
        engine_.Log().Error(std::string("Scene load failed: ") + e.what());
        return;
    }
    scenes_.push_back(std::move(scene));
    Scene& s = *scenes_.back();
    s.loaded_ = true;
    // The whole scene exists before any of it wakes, and it wakes as one, so execution order
    // holds across its roots.
    engine_.Wake(roots);
    // Target is set before Done, so code that sees a finished, successful load also finds its
    // scene.
    r.Op->Target = &s;
    r.Op->Done = true;
    engine_.Log().Info("Scene loaded: " + s.Name());
    std::vector<Listener> listeners = listeners_;  // a listener may add listeners
    for (Listener& l : listeners)
        if (l.Owner && s.Is_Loaded())
            l.Fn(s, Load_Scene_Mode::Additive);
    // Entries whose owner was destroyed are dropped after the calls; listeners added during the
    // loop are in listeners_ and stay.
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.Owner; }),
        listeners_.end());
}

void Scene_Manager::Finish_Unload(Request& r) {
    // Null if the scene was destroyed after the request was made; the operation is still marked
    // done, so nobody waits forever.
    Scene* scene = r.Target.Get();
    if (scene) {
        engine_.Log().Info("Scene unloaded: " + scene->Name());
        // Objects are destroyed while their scene still exists; erasing the list entry below then
        // deletes the scene itself.
        for (Scene_Object* root : scene->Root_Objects()) engine_.Destroy_Now(*root);
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == scene; });
        if (it != scenes_.end())
            scenes_.erase(it);
    }
    r.Op->Done = true;
}

}  // namespace eng
