// Scene_Manager: additive scene loads and asynchronous unloads that finish on a later frame, and asset release.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace eng {

class Engine;
class Scene_Loader;

enum class Load_Scene_Mode { Single, Additive };

// A pending or finished scene load or unload. Routines can wait on it with Wait_For.
struct Scene_Operation : Async_Operation {
    std::string Scene_Name;
    Ref<Scene> Target;  // the loaded scene, once done (null if the load failed)
    bool Failed = false;
    std::string Error;  // why the load failed
};

class Scene_Manager {
public:
    Scene_Manager(Engine& engine, Scene_Loader& loader);
    ~Scene_Manager();

    // Makes an empty, loaded scene at once (tests, and scenes built in code).
    Scene& Create_Scene(std::string name);
    // Loads content/scenes/<name>.json immediately and wakes it (the main scene at start-up).
    // Throws Load_Error if the file is missing, malformed or outside the content folder.
    Scene& Load_Scene_Now(const std::string& name);
    // Requests an additive load; it is carried out on the next frame, after which the scene's
    // objects have woken and the scene-loaded listeners have been told.
    std::shared_ptr<const Scene_Operation> Load_Scene_Additive(const std::string& name);
    // Requests an unload; on the next frame the scene's objects are destroyed and the
    // operation is done. Unloading a scene twice returns the first request.
    std::shared_ptr<const Scene_Operation> Unload_Scene_Async(Scene& scene);
    // Drops cached assets (parsed prefabs and materials) that no live object uses.
    // Returns how many were released.
    size_t Unload_Unused_Assets();
    // Adds another cache to Unload_Unused_Assets: `release_unused` drops what nobody uses and says
    // how many. The cache must outlive this manager (engine extensions do).
    void Add_Asset_Cache(std::function<size_t()> release_unused);

    // `listener` is told of every finished load while `owner` is alive.
    using Loaded_Listener = std::function<void(Scene&, Load_Scene_Mode)>;
    void Add_Scene_Loaded_Listener(Component& owner, Loaded_Listener listener);

    // The scene new root objects go to (the first scene made).
    Scene* Active_Scene() const;
    std::vector<Scene*> Scenes() const;
    Scene* Find_Scene(const std::string& name) const;

    // Scene text kept in memory under `name`: a load of that name (additive or now) builds it
    // instead of content/scenes/<name>.json, so a tool can play a scene it has not saved. An empty
    // `text` forgets it again.
    void Set_Scene_Text(const std::string& name, std::string text);

    // Frame phase: carry out the loads and unloads requested before this frame.
    void Process_Requests();

    // Why the first asynchronous load that failed in this run failed ("" if none has): a program
    // that cannot go on without its content stops on it.
    const std::string& First_Load_Error() const { return first_load_error_; }

private:
    struct Listener {
        Ref<Component> Owner;
        Loaded_Listener Fn;
    };
    struct Request {
        bool Unload = false;
        std::shared_ptr<Scene_Operation> Op;
        Ref<Scene> Target;  // for unloads
    };
    void Finish_Load(Request& r);
    std::vector<Scene_Object*> Load_Roots(const std::string& name, Scene& scene);
    void Finish_Unload(Request& r);

    Engine& engine_;
    Scene_Loader& loader_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Request> requests_;
    std::vector<Listener> listeners_;
    std::map<std::string, std::string, std::less<>> scene_texts_;
    std::vector<std::function<size_t()>> asset_caches_;
    std::string first_load_error_;
};

}  // namespace eng
