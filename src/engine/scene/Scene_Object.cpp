/*
 * Keeps a tree of objects consistent while they move, switch on and off and change transform. An
 * object in the tree is owned by one list, its parent's children_ or its scene's roots_, while
 * parent_ and scene_ are plain back pointers. Transform setters only push dirty flags down;
 * Local_To_World later pulls fresh matrices from the root towards the object that was asked.
 * Activity changes first bring the cached flags of the subtree up to date, then hand the newly
 * active objects to Engine::Wake.
 */
#include "engine/scene/Scene_Object.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace eng {

Scene_Object::Scene_Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene_Object::~Scene_Object() {
    // Children first, then own components, so nothing outlives what it hangs from.
    children_.clear();
    // The whole list is unregistered before the first component is freed, so the engine must still
    // exist when an object is destroyed.
    for (auto& c : components_) engine_->Unregister_Component(*c);
    components_.clear();
}

void Scene_Object::Set_Active(bool active) {
    if (active_self_ == active)
        return;
    active_self_ = active;
    std::vector<Scene_Object*> woken;
    Refresh_Active_In_Hierarchy(woken);
    engine_->Wake(woken);
}

// Collects only the topmost objects that turn active. If A turns on above B and C, woken receives
// A alone. An object whose own state did not change still passes the call down.
void Scene_Object::Refresh_Active_In_Hierarchy(std::vector<Scene_Object*>& woken) {
    const bool now = active_self_ && (!parent_ || parent_->active_in_hierarchy_);
    const bool was = active_in_hierarchy_;
    active_in_hierarchy_ = now;
    if (now && !was) {
        engine_->Note_Start_Condition_Changed();
        // Engine::Wake walks the subtree itself; children's flags must be current first.
        for (auto& child : children_) {
            // The descendants' entries are thrown away because pushing this object already covers
            // its subtree; passing woken on would list them a second time.
            std::vector<Scene_Object*> ignored;
            child->Refresh_Active_In_Hierarchy(ignored);
        }
        woken.push_back(this);
        return;
    }
    for (auto& child : children_) child->Refresh_Active_In_Hierarchy(woken);
}

bool Scene_Object::Is_Being_Destroyed() const {
    if (scene_ && scene_->unloading_)
        return true;
    for (const Scene_Object* o = this; o; o = o->parent_)
        if (o->pending_destroy_)
            return true;
    return false;
}

// For "a/b" the first turn looks for "a" and leaves "b", the second finds "b" and leaves nothing.
// An empty path gives this object itself. Among siblings of the same name the first wins, and the
// search does not go back to try the others.
Scene_Object* Scene_Object::Find(std::string_view path) const {
    const Scene_Object* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const Scene_Object* next = nullptr;
        for (auto& child : current->children_)
            if (child->name_ == head) {
                next = child.get();
                break;
            }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Scene_Object*>(current);
}

// The object must be in its parent's list, or in its scene's roots if it has no parent, because
// the search result is used unchecked. The returned pointer is then the sole owner, so dropping it
// destroys the object. scene_ stays set, and Set_Parent relies on that when moving to the root.
std::unique_ptr<Scene_Object> Scene_Object::Detach_From_Parent() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<Scene_Object> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Scene_Object::Set_Scene_Recursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->Set_Scene_Recursive(scene);
}

void Scene_Object::Set_Parent(Scene_Object* parent, bool keep_world) {
    if (parent == parent_)
        return;
    for (const Scene_Object* p = parent; p; p = p->parent_)
        if (p == this)
            return;  // would make a cycle
    // Must be read before detaching, as it depends on the old parent. It also leaves this object
    // clean, so Mark_Transform_Dirty below doesn't stop early and the version rises on each move.
    const Mat4 world = Local_To_World();
    std::unique_ptr<Scene_Object> self = Detach_From_Parent();
    Scene* scene = parent ? parent->scene_ : scene_;
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        scene->roots_.push_back(std::move(self));
    Set_Scene_Recursive(scene);
    if (keep_world) {
        // World is parent times local, so local is the inverse parent times world: under an
        // unrotated, unscaled parent at x = 10, an object at world x = 12 gets local x = 2.
        const Mat4 local = parent ? glm::inverse(parent->Local_To_World()) * world : world;
        local_position_ = Vec3(local[3]);
        const Vec3 sx(local[0]), sy(local[1]), sz(local[2]);
        // The length of each axis column is its scale; dividing by it leaves the pure rotation
        // that quat_cast needs. A column (0, 2, 0) gives scale 2 and direction (0, 1, 0).
        local_scale_ = Vec3(glm::length(sx), glm::length(sy), glm::length(sz));
        local_rotation_ =
            glm::quat_cast(glm::mat3(sx / local_scale_.x, sy / local_scale_.y, sz / local_scale_.z));
        local_dirty_ = true;
    }
    Mark_Transform_Dirty();
    std::vector<Scene_Object*> woken;
    // Comes last, so that whatever wakes finds the new parent, scene and transform in place.
    Refresh_Active_In_Hierarchy(woken);
    engine_->Wake(woken);
}

size_t Scene_Object::Sibling_Index() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return i;
    return 0;
}

std::string Scene_Object::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void Scene_Object::Mark_Transform_Dirty() {
    // A dirty object's descendants are dirty already: a descendant is only made clean by
    // computing its world matrix, which cleans every ancestor first.
    // Down a chain (a tube's bones) as a loop: only the other children of a fork recurse.
    for (Scene_Object* o = this; o && !o->world_dirty_;) {
        o->world_dirty_ = true;
        // Bumped on the way to dirty: while dirty nothing can have read the new transform yet.
        ++o->transform_version_;
        const size_t count = o->children_.size();
        for (size_t i = 1; i < count; ++i) o->children_[i]->Mark_Transform_Dirty();
        o = count ? o->children_[0].get() : nullptr;
    }
}

void Scene_Object::Set_Local_Position(const Vec3& p) {
    local_position_ = p;
    local_dirty_ = true;
    Mark_Transform_Dirty();
}
void Scene_Object::Set_Local_Rotation(const Quat& q) {
    // Unit length keeps the matrix made from this quaternion a pure rotation, with scale coming
    // from local_scale_ alone.
    local_rotation_ = glm::normalize(q);
    local_dirty_ = true;
    Mark_Transform_Dirty();
}
void Scene_Object::Set_Local_Scale(const Vec3& s) {
    local_scale_ = s;
    local_dirty_ = true;
    Mark_Transform_Dirty();
}

// Although const, this fills the cached matrices of the object and its dirty ancestors, so threads
// must not make the first read after a change at the same time.
const Mat4& Scene_Object::Local_To_World() const {
    if (world_dirty_) {
        // The parent's first, so the local matrix is not held across that call.
        const Mat4* const parent = parent_ ? &parent_->Local_To_World() : nullptr;
        if (local_dirty_) {
            local_ = glm::mat4_cast(local_rotation_);
            // Scaling the columns applies scale before rotation, and the position goes in last,
            // unscaled.
            local_[0] *= local_scale_.x;
            local_[1] *= local_scale_.y;
            local_[2] *= local_scale_.z;
            local_[3] = Vec4(local_position_, 1.0f);
            local_dirty_ = false;
        }
        world_ = parent ? *parent * local_ : local_;
        world_dirty_ = false;
    }
    return world_;
}

// Multiplies the local rotations up to the root on each call, so scale has no part in the result.
Quat Scene_Object::Rotation() const {
    return parent_ ? parent_->Rotation() * local_rotation_ : local_rotation_;
}

void Scene_Object::Set_Position(const Vec3& world) {
    Set_Local_Position(parent_ ? Vec3(parent_->World_To_Local() * Vec4(world, 1.0f)) : world);
}

void Scene_Object::Set_Rotation(const Quat& world) {
    // With a parent turned 30 degrees about z, a world turn of 90 about z is stored as 60.
    Set_Local_Rotation(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

Component& Scene_Object::Attach_Component(std::unique_ptr<Component> component, bool wake_now) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    engine_->Register_Component(c);
    if (wake_now && active_in_hierarchy_ && !c.awoken_) {
        // Set before the call, so code run by Awake already finds the component marked, owned and
        // registered. The reference c names the component and not its slot in components_, so it
        // survives Awake adding further components.
        c.awoken_ = true;
        engine_->Note_Start_Condition_Changed();
        c.Awake();
    }
    return c;
}

}  // namespace eng
