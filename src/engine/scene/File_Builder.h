// File_Builder: builds the objects of one scene or prefab file from its parsed JSON, keeping the
// place in the file for messages, and resolves the file's references once everything exists.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Field_Traits.h"
#include "engine/scene/Load_Context.h"
#include "engine/scene/Scene.h"

namespace eng {

class Engine;

class File_Builder final : public Load_Context {
public:
    File_Builder(Engine& engine, std::string file, Scene& staging)
        : engine_(engine), file_(std::move(file)), staging_(staging) {}

    std::function<std::shared_ptr<const nlohmann::json>(const std::string&)> Load_Prefab_Doc;
    std::vector<std::pair<std::shared_ptr<const nlohmann::json>, Scene_Object*>> Prefab_Uses;

    [[noreturn]] void Fail(const std::string& message) const override {
        throw Load_Error(file_ + (place_.empty() ? "" : ": " + place_) + ": " + message);
    }

    Engine* Loading_Engine() const override { return &engine_; }

    void Defer_Reference(std::string text, std::function<bool(Engine_Object*)> accepts,
                         std::function<void(Engine_Object*)> assign) override {
        pending_.push_back({std::move(text), std::move(accepts), std::move(assign), place_});
    }

    // One object of the file and its children; a "prefab" entry is built from its own file.
    Scene_Object& Build_Object(const nlohmann::json& j, Scene_Object* parent);
    // Assigns every deferred reference; fails on the first that names nothing of its type.
    void Resolve();

    // The place in the file being built, for messages: parts pushed and popped as the builder
    // descends, kept as one string so that descending allocates nothing once it has grown.
    void Push(std::string_view a, std::string_view b = {}, std::string_view c = {}, std::string_view d = {}) {
        place_marks_.push_back(place_.size());
        place_.append(a).append(b).append(c).append(d);
    }
    void Push_Indexed(std::string_view a, size_t index, std::string_view b, std::string_view c = {},
                      std::string_view d = {});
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
        const nlohmann::json* Values[kObject_Key_Count] = {};
        const std::string* Unknown = nullptr;  // the first key that is none of them
        explicit Object_Keys(const nlohmann::json& j) {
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
        const nlohmann::json* operator[](e_Object_Key k) const { return Values[k]; }
    };

    std::string Name_Of(const Object_Keys& keys);

    template <class T>
    void Read_Value(T& out, const nlohmann::json& j, const char* key) {
        Push(".", key);
        Field_Traits<T>::Read(out, j, *this);
        Pop();
    }

    void Apply_Object_Fields(const Object_Keys& keys, Scene_Object& o);

    void Build_Component(const nlohmann::json& j, Scene_Object& o, size_t index);

    // "id", "id:Type", "Root/Child", "Root/Child:Type".
    Engine_Object* Find_Target(const std::string& text, const std::function<bool(Engine_Object*)>& accepts);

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

}  // namespace eng
