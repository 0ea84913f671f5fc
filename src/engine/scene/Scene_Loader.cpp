/*
 * Turns scene and prefab JSON into objects under a scene. Text is read and parsed, or its parse is
 * taken from a cache, then a File_Builder builds it into a staging scene and resolves its
 * references. Only after that succeeds are the roots moved to the real scene; a failure destroys
 * the staged roots and rethrows. Scene files are reread on each load and compared with the cached
 * text, whereas a cached prefab is reused by name until Release_Unused drops it. Scene loads leave
 * waking to the caller, but Instantiate_Prefab wakes its object itself.
 */
#include "engine/scene/Scene_Loader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/scene/Component_Type.h"
#include "engine/scene/Content_File.h"
#include "engine/scene/Content_Json.h"
#include "engine/scene/Engine.h"
#include "engine/scene/File_Builder.h"
#include "engine/scene/Scene.h"
#include "engine/services/Log_Text.h"

namespace eng {

using nlohmann::json;

struct Scene_Loader::Impl {
    struct Cached {
        std::shared_ptr<const json> Doc;
        std::vector<Ref<Scene_Object>> Users;  // instance roots built from it
    };
    std::map<std::string, Cached> prefabs;

    // Level scenes are loaded again and again (retries, a list played round): the parse of each
    // small scene file is kept with the text it came from, so the same text is parsed once. The
    // file is still read every time, so a changed file is parsed afresh.
    struct Parsed_Scene {
        std::string Name;
        std::string Text;
        std::shared_ptr<const json> Doc;
    };
    static constexpr size_t kScene_Cache = 8;
    static constexpr size_t kScene_Cache_Max_Bytes = 64 << 10;  // the main scene is loaded once
    std::vector<Parsed_Scene> scenes;                           // most recently used last
};

Scene_Loader::Scene_Loader(Engine& engine, std::filesystem::path content_root)
    : engine_(engine), content_root_(std::move(content_root)), impl_(std::make_unique<Impl>()) {}

Scene_Loader::~Scene_Loader() = default;

bool Scene_Loader::Is_Safe_Name(std::string_view name) {
    if (name.empty() || name.size() > 128)
        return false;
    if (name == "." || name == ".." || name.find("..") != std::string_view::npos)
        return false;
    for (char ch : name) {
        // Where plain char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a
        // control character below 0x20.
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '/' || ch == '\\' || ch == ':' || u < 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

std::vector<Scene_Object*> Scene_Loader::Load_Scene_File(const std::string& name, Scene& scene) {
    const std::string label = "scenes/" + name + ".json";
    if (!Is_Safe_Name(name))
        throw Load_Error("scene name \"" + Log_Text::Escaped(name) +
                         "\" is not allowed (it must stay inside content/)");
    Read_Content_Text(Content_File_Path(content_root_, "scenes", name), label, read_buffer_);
    auto& cache = impl_->scenes;
    auto hit = std::find_if(cache.begin(), cache.end(),
                            [&name](const Impl::Parsed_Scene& p) { return p.Name == name; });
    std::shared_ptr<const json> doc;
    if (hit != cache.end() && hit->Text == read_buffer_) {
        doc = hit->Doc;
        // Moves the hit to the back as most recently used: a hit on A turns [A, B, C] into [B, C,
        // A]. The document is copied out first, because afterwards the iterator stands on another
        // entry.
        std::rotate(hit, hit + 1, cache.end());
    } else {
        if (hit != cache.end())
            cache.erase(hit);
        doc = std::make_shared<const json>(Parse_Content_Json(read_buffer_, label));
        if (read_buffer_.size() <= Impl::kScene_Cache_Max_Bytes) {
            // The front entry is the least recently used, so it makes room for a ninth scene.
            if (cache.size() >= Impl::kScene_Cache)
                cache.erase(cache.begin());
            cache.push_back({name, read_buffer_, doc});
        }
    }
    return Build_Scene(*doc, label, scene);
}

std::vector<Scene_Object*> Scene_Loader::Load_Scene_Text(const std::string& text, const std::string& label,
                                                         Scene& scene) {
    return Build_Scene(Parse_Content_Json(text, label), label, scene);
}

std::vector<Scene_Object*> Scene_Loader::Build_Scene(const json& doc, const std::string& label,
                                                     Scene& scene) {
    // Built into a staging scene first, so a failure leaves `scene` untouched.
    Scene staging(scene.Name());
    File_Builder builder(engine_, label, staging);
    builder.Load_Prefab_Doc = [this](const std::string& prefab) { return Prefab_Doc(prefab); };
    std::vector<std::pair<std::shared_ptr<const json>, Scene_Object*>> uses;
    try {
        // Indexing a const json with a missing key is undefined, so contains must be tested before
        // the lookup.
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            builder.Fail("a scene file is {\"objects\": [...]}");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "description")
                builder.Fail("unknown key \"" + it.key() + "\"");
        const json& objects = doc["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            builder.Push_Indexed("objects[", i, "]");
            builder.Build_Object(objects[i], nullptr);
            builder.Pop();
        }
        // References wait until every object is built, so one may name an object further down the
        // file.
        builder.Resolve();
    } catch (...) {
        // Root_Objects returns a separate list of pointers, so this loop does not depend on roots_
        // staying unchanged during destruction.
        for (Scene_Object* root : staging.Root_Objects()) engine_.Destroy_Now(*root);
        throw;
    }
    std::vector<Scene_Object*> roots;
    for (auto& owned : staging.roots_) {
        owned->Set_Scene_Recursive(&scene);
        roots.push_back(owned.get());
        scene.roots_.push_back(std::move(owned));
    }
    // The moves left null pointers behind; they are dropped so that staging ends up with no roots.
    staging.roots_.clear();
    // Recorded only after success, so a failed load adds no users to a cached prefab.
    for (auto& [doc_ptr, root] : builder.Prefab_Uses) Note_Use(doc_ptr, root);
    return roots;
}

Scene_Object& Scene_Loader::Instantiate_Prefab(const std::string& name, Scene_Object* parent) {
    if (!Is_Safe_Name(name))
        throw Load_Error("prefab name \"" + Log_Text::Escaped(name) + "\" is not allowed");
    Scene* target = parent ? parent->Get_Scene() : engine_.Scenes().Active_Scene();
    if (!target)
        target = &engine_.Scenes().Create_Scene("Main");
    Scene staging(target->Name());
    const std::string label = "prefabs/" + name + ".json";
    File_Builder builder(engine_, label, staging);
    builder.Load_Prefab_Doc = [this](const std::string& prefab) { return Prefab_Doc(prefab); };
    Scene_Object* root = nullptr;
    try {
        // A one-key object {"prefab": name} sends the prefab down the same Build_Object path as an
        // entry in a scene file.
        json wrapper = {{"prefab", name}};
        root = &builder.Build_Object(wrapper, nullptr);
        builder.Resolve();
    } catch (...) {
        for (Scene_Object* r : staging.Root_Objects()) engine_.Destroy_Now(*r);
        throw;
    }
    auto owned = std::move(staging.roots_.front());
    staging.roots_.clear();
    owned->Set_Scene_Recursive(target);
    owned->parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        target->roots_.push_back(std::move(owned));
    std::vector<Scene_Object*> ignored;
    // The root was built without its parent, so the flag is cleared and worked out again now that
    // parent_ is set.
    root->active_in_hierarchy_ = false;
    root->Refresh_Active_In_Hierarchy(ignored);
    for (auto& [doc_ptr, r] : builder.Prefab_Uses) Note_Use(doc_ptr, r);
    // Comes last, so that the object is already linked to its parent and scene when its components
    // wake.
    engine_.Wake(*root);
    return *root;
}

std::shared_ptr<const json> Scene_Loader::Prefab_Doc(const std::string& name) {
    const std::string label = "prefabs/" + name + ".json";
    if (!Is_Safe_Name(name))
        throw Load_Error("prefab name \"" + Log_Text::Escaped(name) + "\" is not allowed");
    auto it = impl_->prefabs.find(name);
    if (it != impl_->prefabs.end())
        return it->second.Doc;
    auto doc = std::make_shared<const json>(Parse_Content_Json(
        Read_Content_Text(Content_File_Path(content_root_, "prefabs", name), label), label));
    // Stored only once the parse has succeeded, so a bad file leaves no entry with a null Doc.
    impl_->prefabs[name].Doc = doc;
    return doc;
}

void Scene_Loader::Note_Use(const std::shared_ptr<const json>& doc, Scene_Object* root) {
    for (auto& [name, cached] : impl_->prefabs)
        if (cached.Doc == doc)
            cached.Users.push_back(root);
}

// A user tests false once its instance root is destroyed. An entry without live users goes,
// including one that never had any, and erase already yields the next iterator, so only kept
// entries advance it.
size_t Scene_Loader::Release_Unused() {
    size_t released = 0;
    for (auto it = impl_->prefabs.begin(); it != impl_->prefabs.end();) {
        bool used = false;
        for (auto& user : it->second.Users) used = used || static_cast<bool>(user);
        if (used) {
            ++it;
        } else {
            it = impl_->prefabs.erase(it);
            ++released;
        }
    }
    return released;
}

size_t Scene_Loader::Cached_Count() const { return impl_->prefabs.size(); }

}  // namespace eng
