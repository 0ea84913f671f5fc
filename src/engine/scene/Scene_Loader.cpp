#include "engine/scene/Scene_Loader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/scene/Component_Type.h"
#include "engine/scene/Content_File.h"
#include "engine/scene/Content_Json.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene.h"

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

namespace {

constexpr int kMax_Object_Depth = 100;

// Builds one file's objects; collects references and resolves them once everything exists.
class File_Builder final : public Load_Context {
public:
    File_Builder(Engine& engine, std::string file, Scene& staging)
        : engine_(engine), file_(std::move(file)), staging_(staging) {}

    std::function<std::shared_ptr<const json>(const std::string&)> Load_Prefab_Doc;
    std::vector<std::pair<std::shared_ptr<const json>, Scene_Object*>> Prefab_Uses;

    [[noreturn]] void Fail(const std::string& message) const override {
        throw Load_Error(file_ + (place_.empty() ? "" : ": " + place_) + ": " + message);
    }

    Engine* Loading_Engine() const override { return &engine_; }

    void Defer_Reference(std::string text, std::function<bool(Engine_Object*)> accepts,
                         std::function<void(Engine_Object*)> assign) override {
        pending_.push_back({std::move(text), std::move(accepts), std::move(assign), place_});
    }

    Scene_Object& Build_Object(const json& j, Scene_Object* parent) {
        if (!j.is_object())
            Fail("expected an object");
        // Building, waking and destroying objects recurse through the children: a limit keeps a
        // crafted file from overflowing the stack. Real scenes nest a handful of levels.
        if (object_depth_ >= kMax_Object_Depth)
            Fail("objects nest deeper than " + std::to_string(kMax_Object_Depth) + " levels");
        struct Deeper {
            int& Depth;
            explicit Deeper(int& d) : Depth(d) { ++Depth; }
            ~Deeper() { --Depth; }
        } deeper(object_depth_);
        const Object_Keys keys(j);
        Scene_Object* o = nullptr;
        if (keys[kPrefab]) {
            const json& p = *keys[kPrefab];
            if (!p.is_string())
                Fail("\"prefab\" must be a prefab name");
            const std::string name = p.get<std::string>();
            std::shared_ptr<const json> doc;
            try {
                doc = Load_Prefab_Doc(name);
            } catch (const Load_Error& e) {
                Fail(e.what());  // say where the missing or broken prefab is used
            }
            // A prefab is a file of its own: its ids and paths resolve inside it.
            File_Builder inner(engine_, "prefabs/" + name + ".json", staging_);
            inner.Load_Prefab_Doc = Load_Prefab_Doc;
            inner.depth_ = depth_ + 1;
            inner.object_depth_ = object_depth_ - 1;  // its root takes this object's place
            if (inner.depth_ > 16)
                Fail("prefab \"" + name + "\" nests too deeply (a prefab that contains itself?)");
            Scene_Object& built = inner.Build_Object(*doc, parent);
            inner.prefab_root_ = &built;
            inner.Resolve();
            for (auto& use : inner.Prefab_Uses) Prefab_Uses.push_back(use);
            Prefab_Uses.emplace_back(doc, &built);
            o = &built;
        } else {
            o = &engine_.Create_Object(Name_Of(keys), parent, parent ? nullptr : &staging_);
        }
        Apply_Object_Fields(keys, *o);
        return *o;
    }

    void Resolve() {
        for (const Pending& p : pending_) {
            place_ = p.Where;
            place_marks_.assign(1, 0);
            Engine_Object* target = Find_Target(p.Text, p.Accepts);
            if (!target)
                Fail("reference \"" + p.Text + "\" names nothing of the right type");
            p.Assign(target);
        }
        pending_.clear();
        place_.clear();
        place_marks_.clear();
    }

    // The place in the file being built, for messages: parts pushed and popped as the builder
    // descends, kept as one string so that descending allocates nothing once it has grown.
    void Push(std::string_view a, std::string_view b = {}, std::string_view c = {}, std::string_view d = {}) {
        place_marks_.push_back(place_.size());
        place_.append(a).append(b).append(c).append(d);
    }
    void Push_Indexed(std::string_view a, size_t index, std::string_view b, std::string_view c = {},
                      std::string_view d = {}) {
        char digits[24];
        char* first = digits + sizeof digits;
        do {
            *--first = static_cast<char>('0' + index % 10);
            index /= 10;
        } while (index != 0);
        Push(a, std::string_view(first, static_cast<size_t>(digits + sizeof digits - first)), b, c);
        place_.append(d);
    }
    void Pop() {
        place_.resize(place_marks_.back());
        place_marks_.pop_back();
    }

private:
    struct Pending {
        std::string Text;
        std::function<bool(Engine_Object*)> Accepts;
        std::function<void(Engine_Object*)> Assign;
        std::string Where;
    };

    // The keys an object may have, looked up in one pass over its members.
    enum e_Object_Key {
        kName,
        kId,
        kTag,
        kLayer,
        kActive,
        kPosition,
        kRotation,
        kScale,
        kComponents,
        kChildren,
        kPrefab,
        kObject_Key_Count
    };
    struct Object_Keys {
        const json* Values[kObject_Key_Count] = {};
        const std::string* Unknown = nullptr;  // the first key that is none of them
        explicit Object_Keys(const json& j) {
            static constexpr std::string_view kKeys[kObject_Key_Count] = {
                "name",     "id",    "tag",        "layer",    "active", "position",
                "rotation", "scale", "components", "children", "prefab"};
            for (auto it = j.begin(); it != j.end(); ++it) {
                int k = 0;
                while (k < kObject_Key_Count && it.key() != kKeys[k]) ++k;
                if (k < kObject_Key_Count)
                    Values[k] = &it.value();
                else if (!Unknown)
                    Unknown = &it.key();
            }
        }
        const json* operator[](e_Object_Key k) const { return Values[k]; }
    };

    std::string Name_Of(const Object_Keys& keys) {
        if (!keys[kName])
            Fail("an object needs a \"name\"");
        if (!keys[kName]->is_string())
            Fail("\"name\" must be a string");
        return keys[kName]->get<std::string>();
    }

    template <class T>
    void Read_Value(T& out, const json& j, const char* key) {
        Push(".", key);
        Field_Traits<T>::Read(out, j, *this);
        Pop();
    }

    void Apply_Object_Fields(const Object_Keys& keys, Scene_Object& o) {
        Push(place_marks_.empty() ? "" : "/", o.Name());
        if (keys.Unknown)
            Fail("unknown key \"" + *keys.Unknown + "\"");
        if (keys[kName])
            o.Set_Name(Name_Of(keys));
        if (keys[kId]) {
            if (!keys[kId]->is_string())
                Fail("\"id\" must be a string");
            const std::string id = keys[kId]->get<std::string>();
            if (ids_.count(id))
                Fail("duplicate id \"" + id + "\"");
            ids_[id] = &o;
        }
        if (keys[kTag])
            Read_Value(o.Tag, *keys[kTag], "tag");
        if (keys[kLayer]) {
            Read_Value(o.Layer, *keys[kLayer], "layer");
            if (o.Layer < 0 || o.Layer > 31)
                Fail("layer must be 0..31");
        }
        if (keys[kPosition]) {
            Vec3 p;
            Read_Value(p, *keys[kPosition], "position");
            o.Set_Local_Position(p);
        }
        if (keys[kRotation]) {
            Vec3 r;
            Read_Value(r, *keys[kRotation], "rotation");
            o.Set_Local_Euler_Angles(r);
        }
        if (keys[kScale]) {
            Vec3 s;
            Read_Value(s, *keys[kScale], "scale");
            o.Set_Local_Scale(s);
        }
        if (keys[kComponents]) {
            const json& list = *keys[kComponents];
            if (!list.is_array())
                Fail("\"components\" must be an array");
            for (size_t i = 0; i < list.size(); ++i) Build_Component(list[i], o, i);
        }
        if (keys[kChildren]) {
            const json& list = *keys[kChildren];
            if (!list.is_array())
                Fail("\"children\" must be an array");
            for (size_t i = 0; i < list.size(); ++i) Build_Object(list[i], &o);
        }
        // Last, so that children are built (and woken later) as if the flag had been set in place.
        if (keys[kActive]) {
            bool active = true;
            Read_Value(active, *keys[kActive], "active");
            o.Set_Active(active);
        }
        Pop();
    }

    void Build_Component(const json& j, Scene_Object& o, size_t index) {
        Push_Indexed(".components[", index, "]");
        const auto type_entry = j.is_object() ? j.find("type") : j.end();
        if (type_entry == j.end() || !type_entry->is_string())
            Fail("a component needs a \"type\" name");
        const std::string type_name = type_entry->get<std::string>();
        const Component_Type* type = Type_Registry::Instance().Find(type_name);
        if (!type)
            Fail("unknown component type \"" + type_name + "\"");
        Pop();
        Push_Indexed(".components[", index, "](", type_name, ")");
        // In a prefab instance, an entry for a type the prefab already has overrides its fields.
        Component* c = nullptr;
        for (size_t i = 0; i < o.Component_Count(); ++i)
            if (type_name == o.Component_At(i).Type_Name())
                c = &o.Component_At(i);
        if (!c)
            c = &o.Attach_Component(type->Create(), false);
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "type")
                continue;
            if (it.key() == "enabled") {
                bool enabled = true;
                Read_Value(enabled, it.value(), "enabled");
                c->Set_Enabled(enabled);
                continue;
            }
            const Field* f = type->Find_Field(it.key());
            if (!f)
                Fail("unknown field \"" + it.key() + "\" of " + type_name);
            Push(".", it.key());
            f->Read(*c, it.value(), *this);
            Pop();
        }
        Pop();
    }

    // "id", "id:Type", "Root/Child", "Root/Child:Type".
    Engine_Object* Find_Target(const std::string& text, const std::function<bool(Engine_Object*)>& accepts) {
        std::string path = text;
        std::string type;
        const size_t colon = text.rfind(':');
        if (colon != std::string::npos) {
            path = text.substr(0, colon);
            type = text.substr(colon + 1);
        }
        Scene_Object* o = nullptr;
        auto id = ids_.find(path);
        if (id != ids_.end()) {
            o = id->second.Get();
        } else if (prefab_root_) {
            // Inside a prefab, paths start at the prefab's root object.
            const size_t slash = path.find('/');
            if (path.substr(0, slash) == prefab_root_->Name())
                o = slash == std::string::npos ? prefab_root_ : prefab_root_->Find(path.substr(slash + 1));
        } else {
            o = staging_.Find(path);
        }
        if (!o)
            return nullptr;
        if (type.empty()) {
            if (accepts(o))
                return o;
            for (size_t i = 0; i < o->Component_Count(); ++i)
                if (accepts(&o->Component_At(i)))
                    return &o->Component_At(i);
            return nullptr;
        }
        for (size_t i = 0; i < o->Component_Count(); ++i) {
            Component& c = o->Component_At(i);
            if (type == c.Type_Name() && accepts(&c))
                return &c;
        }
        return nullptr;
    }

    Scene_Object* prefab_root_ = nullptr;  // set when this builder builds a prefab file
    int depth_ = 0;                        // prefabs inside prefabs
    int object_depth_ = 0;                 // objects inside objects, across prefabs
    Engine& engine_;
    std::string file_;
    Scene& staging_;
    std::string place_;
    std::vector<size_t> place_marks_;  // where each pushed part starts
    std::map<std::string, Ref<Scene_Object>> ids_;
    std::vector<Pending> pending_;
};

}  // namespace

Scene_Loader::Scene_Loader(Engine& engine, std::filesystem::path content_root)
    : engine_(engine), content_root_(std::move(content_root)), impl_(std::make_unique<Impl>()) {}

Scene_Loader::~Scene_Loader() = default;

bool Scene_Loader::Is_Safe_Name(std::string_view name) {
    if (name.empty() || name.size() > 128)
        return false;
    if (name == "." || name == ".." || name.find("..") != std::string_view::npos)
        return false;
    for (char ch : name) {
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '/' || ch == '\\' || ch == ':' || u < 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

std::vector<Scene_Object*> Scene_Loader::Load_Scene_File(const std::string& name, Scene& scene) {
    const std::string label = "scenes/" + name + ".json";
    if (!Is_Safe_Name(name))
        throw Load_Error("scene name \"" + name + "\" is not allowed (it must stay inside content/)");
    Read_Content_Text(Content_File_Path(content_root_, "scenes", name), label, read_buffer_);
    auto& cache = impl_->scenes;
    auto hit = std::find_if(cache.begin(), cache.end(),
                            [&name](const Impl::Parsed_Scene& p) { return p.Name == name; });
    std::shared_ptr<const json> doc;
    if (hit != cache.end() && hit->Text == read_buffer_) {
        doc = hit->Doc;
        std::rotate(hit, hit + 1, cache.end());
    } else {
        if (hit != cache.end())
            cache.erase(hit);
        doc = std::make_shared<const json>(Parse_Content_Json(read_buffer_, label));
        if (read_buffer_.size() <= Impl::kScene_Cache_Max_Bytes) {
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
        builder.Resolve();
    } catch (...) {
        for (Scene_Object* root : staging.Root_Objects()) engine_.Destroy_Now(*root);
        throw;
    }
    std::vector<Scene_Object*> roots;
    for (auto& owned : staging.roots_) {
        owned->Set_Scene_Recursive(&scene);
        roots.push_back(owned.get());
        scene.roots_.push_back(std::move(owned));
    }
    staging.roots_.clear();
    for (auto& [doc_ptr, root] : builder.Prefab_Uses) Note_Use(doc_ptr, root);
    return roots;
}

Scene_Object& Scene_Loader::Instantiate_Prefab(const std::string& name, Scene_Object* parent) {
    if (!Is_Safe_Name(name))
        throw Load_Error("prefab name \"" + name + "\" is not allowed");
    Scene* target = parent ? parent->Get_Scene() : engine_.Scenes().Active_Scene();
    if (!target)
        target = &engine_.Scenes().Create_Scene("Main");
    Scene staging(target->Name());
    const std::string label = "prefabs/" + name + ".json";
    File_Builder builder(engine_, label, staging);
    builder.Load_Prefab_Doc = [this](const std::string& prefab) { return Prefab_Doc(prefab); };
    Scene_Object* root = nullptr;
    try {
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
    root->active_in_hierarchy_ = false;
    root->Refresh_Active_In_Hierarchy(ignored);
    for (auto& [doc_ptr, r] : builder.Prefab_Uses) Note_Use(doc_ptr, r);
    engine_.Wake(*root);
    return *root;
}

std::shared_ptr<const json> Scene_Loader::Prefab_Doc(const std::string& name) {
    const std::string label = "prefabs/" + name + ".json";
    if (!Is_Safe_Name(name))
        throw Load_Error("prefab name \"" + name + "\" is not allowed");
    auto it = impl_->prefabs.find(name);
    if (it != impl_->prefabs.end())
        return it->second.Doc;
    auto doc = std::make_shared<const json>(Parse_Content_Json(
        Read_Content_Text(Content_File_Path(content_root_, "prefabs", name), label), label));
    impl_->prefabs[name].Doc = doc;
    return doc;
}

void Scene_Loader::Note_Use(const std::shared_ptr<const json>& doc, Scene_Object* root) {
    for (auto& [name, cached] : impl_->prefabs)
        if (cached.Doc == doc)
            cached.Users.push_back(root);
}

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
