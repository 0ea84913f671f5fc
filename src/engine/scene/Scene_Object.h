// Scene_Object: a named node of the scene graph with a transform, an active flag, children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"

namespace eng {

class Engine;
class Scene;

class Scene_Object final : public Engine_Object {
public:
    // Objects are made by Engine::Create_Object, the scene loader or Instantiate, never directly.
    Scene_Object(Engine& engine, std::string name);
    ~Scene_Object() override;

    const std::string& Name() const { return name_; }
    void Set_Name(std::string name) { name_ = std::move(name); }
    std::string Tag;
    int Layer = 0;  // 0..31

private:
    // Beside Layer, within 16 bytes and so within one cache line: a physics step reads the
    // activity and the transform version of every collider's object, and queries its layer.
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool pending_destroy_ = false;
    mutable bool world_dirty_ = true;
    mutable bool local_dirty_ = true;  // local_ misses a change of the local position, rotation or scale
    uint32_t transform_version_ = 0;

public:
    // --- activity ---
    bool Active_Self() const { return active_self_; }
    // Own flag and every ancestor's (cached; kept current by Set_Active and Set_Parent).
    bool Active_In_Hierarchy() const { return active_in_hierarchy_; }
    // Changes the own flag. Objects that become active in the hierarchy for the first time wake now.
    void Set_Active(bool active);
    // True once this object or an ancestor is marked for destruction (deferred or in progress), or
    // its scene is being unloaded: it will not outlive the current frame's destroys.
    bool Is_Being_Destroyed() const;

    // --- hierarchy ---
    Scene_Object* Parent() const { return parent_; }
    size_t Child_Count() const { return children_.size(); }
    Scene_Object* Child(size_t i) const { return children_[i].get(); }
    const std::vector<std::unique_ptr<Scene_Object>>& Children() const { return children_; }
    // Direct child by name, or a "/"-separated path of names below this object; null if none.
    Scene_Object* Find(std::string_view path) const;
    // Moves this object under `parent` (null: a root of its scene), appended as the last child.
    // With `keep_world`, the local transform is changed so the world transform stays the same.
    void Set_Parent(Scene_Object* parent, bool keep_world = false);
    size_t Sibling_Index() const;
    // Path of names from the scene root, "a/b/c".
    std::string Path() const;

    Scene* Get_Scene() const { return scene_; }
    Engine& Get_Engine() const { return *engine_; }

    // --- transform (local values are relative to the parent) ---
    const Vec3& Local_Position() const { return local_position_; }
    const Quat& Local_Rotation() const { return local_rotation_; }
    const Vec3& Local_Scale() const { return local_scale_; }
    void Set_Local_Position(const Vec3& p);
    void Set_Local_Rotation(const Quat& q);
    void Set_Local_Scale(const Vec3& s);
    // Euler degrees in [0, 360), z then x then y.
    Vec3 Local_Euler_Angles() const { return Euler_From_Quat(local_rotation_); }
    void Set_Local_Euler_Angles(const Vec3& degrees) { Set_Local_Rotation(Quat_From_Euler(degrees)); }

    const Mat4& Local_To_World() const;
    // Changes whenever the world transform may have changed (this object's or an ancestor's
    // transform was set, or it moved to another parent): caches of world-space values compare it.
    uint32_t Transform_Version() const { return transform_version_; }
    Mat4 World_To_Local() const { return glm::inverse(Local_To_World()); }
    Vec3 Position() const { return Vec3(Local_To_World()[3]); }
    Quat Rotation() const;
    Vec3 Euler_Angles() const { return Euler_From_Quat(Rotation()); }
    void Set_Position(const Vec3& world);
    void Set_Rotation(const Quat& world);
    Vec3 Transform_Point(const Vec3& local) const { return Vec3(Local_To_World() * Vec4(local, 1)); }
    Vec3 Inverse_Transform_Point(const Vec3& world) const { return Vec3(World_To_Local() * Vec4(world, 1)); }
    Vec3 Transform_Direction(const Vec3& local) const { return Rotation() * local; }

    // --- components ---
    // Adds a component; it wakes at once if this object is active in the hierarchy.
    template <class T, class... Args>
    T& Add_Component(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        static_cast<Component&>(c).phases_ = Component::Phases_Of<T>();
        Attach_Component(std::move(owned));
        return c;
    }
    // Attaches an already made component (the loader and Instantiate use this; they wake later).
    Component& Attach_Component(std::unique_ptr<Component> component, bool wake_now = true);
    size_t Component_Count() const { return components_.size(); }
    Component& Component_At(size_t i) const { return *components_[i]; }

    template <class T>
    T* Get_Component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T>
    void Get_Components(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
    }
    // This object's component, else the nearest ancestor's.
    template <class T>
    T* Get_Component_In_Parent() const {
        for (const Scene_Object* o = this; o; o = o->parent_)
            if (auto* t = o->Get_Component<T>())
                return t;
        return nullptr;
    }
    // Depth first, parents before children, siblings in order; this object included. Inactive
    // objects (and everything below them) are skipped unless `include_inactive`.
    template <class T>
    std::vector<T*> Get_Components_In_Children(bool include_inactive = false) const {
        std::vector<T*> out;
        Collect_In_Children<T>(out, include_inactive);
        return out;
    }
    template <class T>
    T* Get_Component_In_Children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_)
            return nullptr;
        if (auto* t = Get_Component<T>())
            return t;
        for (auto& child : children_)
            if (auto* t = child->Get_Component_In_Children<T>(include_inactive))
                return t;
        return nullptr;
    }

private:
    friend class Engine;
    friend class Scene_Loader;
    friend class Scene;
    friend class Component;

    template <class T>
    void Collect_In_Children(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !active_in_hierarchy_)
            return;
        Get_Components<T>(out);
        for (auto& child : children_) child->Collect_In_Children<T>(out, include_inactive);
    }
    void Refresh_Active_In_Hierarchy(std::vector<Scene_Object*>& woken);
    void Set_Scene_Recursive(Scene* scene);
    void Mark_Transform_Dirty();
    std::unique_ptr<Scene_Object> Detach_From_Parent();

    Engine* engine_;
    Scene* scene_ = nullptr;
    std::string name_;
    Scene_Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Scene_Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 local_position_{0.0f};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1.0f};
    mutable Mat4 world_{1.0f};
    // The local transform as a matrix, kept while only an ancestor moves: then the world matrix
    // is the parent's times this, without turning the rotation into a matrix again.
    mutable Mat4 local_{1.0f};
};

template <class T>
T* Component::Get_Component() const {
    return object_->Get_Component<T>();
}

}  // namespace eng
