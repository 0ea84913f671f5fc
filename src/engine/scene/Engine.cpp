#include "engine/scene/Engine.h"

#include <algorithm>

#include "engine/scene/Component_Type.h"
#include "engine/services/Local_Advert_Service.h"
#include "engine/services/Memory_Key_Value_Store.h"

namespace eng {

Engine::Engine(Platform& platform, Engine_Config config)
    : platform_(platform),
      random_(config.Seed),
      store_(std::make_unique<Memory_Key_Value_Store>()),
      ads_(std::make_unique<Local_Advert_Service>(*this)),
      analytics_(std::make_unique<Analytics_Recorder>()),
      loader_(std::make_unique<Scene_Loader>(*this, config.Content_Root)),
      scenes_(std::make_unique<Scene_Manager>(*this, *loader_)) {}

Engine::~Engine() {
    shutting_down_ = true;
    // Scenes go first, while the services their components may touch still exist.
    scenes_.reset();
    extensions_.clear();
}

void Engine::Close_Outputs() {
    shutting_down_ = true;
    store_.reset();
    analytics_.reset();
}

void Engine::Set_Store(std::unique_ptr<Key_Value_Store> store) { store_ = std::move(store); }
void Engine::Set_Ads(std::unique_ptr<Advert_Service> ads) { ads_ = std::move(ads); }
void Engine::Set_Analytics(std::unique_ptr<Analytics_Sink> sink) { analytics_ = std::move(sink); }

// One frame. The order of these phases is part of the engine's contract with the game.
void Engine::Tick(float real_delta) {
    time_.Unscaled_Delta = real_delta;
    time_.Real_Time = platform_.Real_Time();
    time_.Delta = std::min(real_delta, Time::kMax_Delta) * time_.Time_Scale;
    time_.Game_Time += time_.Delta;
    routines_.Begin_Frame(time_.Game_Time);

    // 1. Input: the frame's pointer events go to the UI event system (widgets hit-tested there).
    input_events_.clear();
    platform_.Poll_Input(input_events_);
    if (input_system_)
        input_system_->Dispatch(input_events_);
    //    Then the advertising provider reports what happened since the last frame.
    ads_->Pump(time_);

    // 2. Scene loads requested earlier are built, woken and announced; unloads complete.
    scenes_->Process_Requests();

    // 3. Start for components that have not started yet.
    Merge_New_Components();
    Run_Starts();

    // 4. Fixed steps from accumulated game time: Fixed_Update, physics with its trigger events,
    //    then routines waiting for the physics step.
    Run_Fixed_Steps();

    // 5. Update.
    Run_Updates();

    // 6. Routines waiting for the next frame, for elapsed game seconds or for an operation.
    routines_.Resume_Frame_Waiters();

    // 7. Late_Update, then tweens, animators and particles.
    Run_Late_Updates();
    // By index: a system's callbacks may create an extension that adds another frame system.
    for (size_t i = 0; i < frame_systems_.size(); ++i) frame_systems_[i]->Advance(time_.Delta);

    // 8. Deferred destroys.
    Run_Deferred_Destroys();

    // 9. Presentation.
    if (renderer_)
        renderer_->Render(*this);

    // 10. Routines waiting for the end of the frame.
    routines_.Resume_End_Of_Frame();
    ++time_.Frame;
}

// --- component bookkeeping ---

void Engine::Register_Component(Component& c) {
    c.serial_ = next_serial_++;
    c.order_ = c.Execution_Order();
    c.new_index_ = static_cast<uint32_t>(new_components_.size());
    new_components_.push_back(&c);
    unstarted_new_.push_back({c.order_, c.serial_, &c});
    starts_dirty_ = true;
}

void Engine::Unregister_Component(Component& c) {
    // Only a component that woke has anything to tear down.
    if (!c.destroyed_ && c.awoken_)
        c.On_Destroy();
    c.destroyed_ = true;
    // Slots are nulled, not erased, so a pass iterating a list by index stays valid.
    for (int slot = 0; slot < Component::kPhase_Count; ++slot) {
        if (c.phase_index_[slot] == UINT32_MAX)
            continue;
        phase_lists_[slot][c.phase_index_[slot]] = nullptr;
        c.phase_index_[slot] = UINT32_MAX;
        components_dirty_ = true;
    }
    if (c.new_index_ != UINT32_MAX) {
        new_components_[c.new_index_] = nullptr;
        c.new_index_ = UINT32_MAX;
    }
}

void Engine::Compact_Phase_Lists() {
    for (int slot = 0; slot < Component::kPhase_Count; ++slot) {
        std::vector<Component*>& list = phase_lists_[slot];
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        for (size_t i = 0; i < list.size(); ++i) list[i]->phase_index_[slot] = static_cast<uint32_t>(i);
    }
    components_dirty_ = false;
}

void Engine::Merge_New_Components() {
    if (new_components_.empty())
        return;
    auto less = [](const Component* a, const Component* b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : a->serial_ < b->serial_;
    };
    new_components_.erase(std::remove(new_components_.begin(), new_components_.end(), nullptr),
                          new_components_.end());
    std::stable_sort(new_components_.begin(), new_components_.end(), less);
    for (Component* c : new_components_) c->new_index_ = UINT32_MAX;
    static constexpr Component::e_Phase kPhases[Component::kPhase_Count] = {
        Component::Phase_Update, Component::Phase_Late_Update, Component::Phase_Fixed_Update};
    for (int slot = 0; slot < Component::kPhase_Count; ++slot) {
        std::vector<Component*>& list = phase_lists_[slot];
        if (components_dirty_)
            list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        const size_t old_size = list.size();
        for (Component* c : new_components_)
            if (c->phases_ & kPhases[slot])
                list.push_back(c);
        if (list.size() == old_size && !components_dirty_)
            continue;
        std::inplace_merge(list.begin(), list.begin() + static_cast<long>(old_size), list.end(), less);
        for (size_t i = 0; i < list.size(); ++i) list[i]->phase_index_[slot] = static_cast<uint32_t>(i);
    }
    components_dirty_ = false;
    new_components_.clear();
}

void Engine::Run_Starts() {
    if (!starts_dirty_)
        return;
    starts_dirty_ = false;
    auto less = [](const Pending_Start& a, const Pending_Start& b) {
        return a.Order != b.Order ? a.Order < b.Order : a.Serial < b.Serial;
    };
    if (!unstarted_new_.empty()) {
        std::stable_sort(unstarted_new_.begin(), unstarted_new_.end(), less);
        const size_t old_size = unstarted_.size();
        unstarted_.insert(unstarted_.end(), unstarted_new_.begin(), unstarted_new_.end());
        std::inplace_merge(unstarted_.begin(), unstarted_.begin() + static_cast<long>(old_size),
                           unstarted_.end(), less);
        unstarted_new_.clear();
    }
    // Components registered by a Start wait in unstarted_new_ for the next pass; ones that become
    // startable through an earlier Start of this pass start in it, as they come in order.
    start_scratch_.clear();
    start_scratch_.swap(unstarted_);
    for (Pending_Start& pending : start_scratch_) {
        Component* c = pending.Target.Get();
        if (!c)
            continue;
        if (c->awoken_ && c->Is_Active_And_Enabled()) {
            c->started_ = true;
            c->Start();
        } else {
            unstarted_.push_back(pending);
        }
    }
    start_scratch_.clear();
}

void Engine::Run_Fixed_Steps() {
    time_.Fixed_Accumulator += time_.Delta;
    int steps = 0;
    while (time_.Fixed_Accumulator >= Time::kFixed_Delta - 1e-6 && steps < Time::kMax_Fixed_Steps) {
        time_.Fixed_Accumulator -= Time::kFixed_Delta;
        ++steps;
        For_Each_Running(Phase_Slot(Component::Phase_Fixed_Update), [](Component& c) { c.Fixed_Update(); });
        // By index: a step may create an extension that registers another fixed-step system.
        for (size_t i = 0; i < fixed_systems_.size(); ++i) fixed_systems_[i]->Step(Time::kFixed_Delta);
        routines_.Resume_Physics_Waiters();
    }
    // Whatever a slow frame could not catch up is dropped rather than carried into the next one.
    if (steps == Time::kMax_Fixed_Steps && time_.Fixed_Accumulator > Time::kFixed_Delta)
        time_.Fixed_Accumulator = 0;
}

void Engine::Run_Updates() {
    // Components attached during this pass wait in new_components_ until the next frame.
    For_Each_Running(Phase_Slot(Component::Phase_Update), [](Component& c) { c.Update(); });
}

void Engine::Run_Late_Updates() {
    For_Each_Running(Phase_Slot(Component::Phase_Late_Update), [](Component& c) { c.Late_Update(); });
}

// --- objects ---

Scene_Object& Engine::Create_Object(std::string name, Scene_Object* parent, Scene* scene) {
    auto owned = std::make_unique<Scene_Object>(*this, std::move(name));
    Scene_Object& o = *owned;
    if (parent) {
        o.parent_ = parent;
        o.scene_ = parent->scene_;
        o.active_in_hierarchy_ = parent->active_in_hierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        if (!scene)
            scene = scenes_->Active_Scene();
        if (!scene)
            scene = &scenes_->Create_Scene("Main");
        o.scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    return o;
}

void Engine::Wake(const std::vector<Scene_Object*>& roots) {
    std::vector<Component*> to_wake;
    struct Walker {
        static void Walk(Scene_Object& o, std::vector<Component*>& out) {
            if (!o.Active_In_Hierarchy())
                return;
            for (size_t i = 0; i < o.Component_Count(); ++i) {
                Component& c = o.Component_At(i);
                if (!c.Has_Awoken())
                    out.push_back(&c);
            }
            for (size_t i = 0; i < o.Child_Count(); ++i) Walk(*o.Child(i), out);
        }
    };
    for (Scene_Object* root : roots) Walker::Walk(*root, to_wake);
    std::stable_sort(to_wake.begin(), to_wake.end(),
                     [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    std::vector<Ref<Component>> refs(to_wake.begin(), to_wake.end());
    for (auto& ref : refs) {
        // Awake of one component may destroy or wake another.
        Component* c = ref.Get();
        if (!c || c->awoken_ || !c->object_->active_in_hierarchy_)
            continue;
        c->awoken_ = true;
        starts_dirty_ = true;
        c->Awake();
    }
}

std::unique_ptr<Scene_Object> Engine::Clone(const Scene_Object& original, Ref_Remap& map,
                                            std::vector<std::pair<Component*, const Component*>>& copies) {
    auto copy = std::make_unique<Scene_Object>(*this, original.Name());
    copy->Tag = original.Tag;
    copy->Layer = original.Layer;
    copy->active_self_ = original.active_self_;
    copy->local_position_ = original.local_position_;
    copy->local_rotation_ = original.local_rotation_;
    copy->local_scale_ = original.local_scale_;
    map[&original] = copy.get();
    const Type_Registry& types = Type_Registry::Instance();
    for (auto& c : original.components_) {
        const Component_Type& type = types.Of(*c);
        std::unique_ptr<Component> cc = type.Create();
        for (const Field& f : type.Fields) f.Copy(*cc, *c);
        cc->enabled_ = c->enabled_;
        map[c.get()] = cc.get();
        copies.emplace_back(cc.get(), c.get());
        copy->Attach_Component(std::move(cc), false);
    }
    for (auto& child : original.children_) {
        std::unique_ptr<Scene_Object> cc = Clone(*child, map, copies);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

Scene_Object& Engine::Instantiate(const Scene_Object& original, Scene_Object* parent) {
    Ref_Remap map;
    std::vector<std::pair<Component*, const Component*>> copies;
    std::unique_ptr<Scene_Object> root = Clone(original, map, copies);
    const Type_Registry& types = Type_Registry::Instance();
    for (auto& [copy, source] : copies)
        for (const Field& f : types.Of(*source).Fields) f.Remap(*copy, map);
    Scene_Object& r = *root;
    Scene* scene = parent ? parent->scene_ : scenes_->Active_Scene();
    if (!scene)
        scene = &scenes_->Create_Scene("Main");
    r.parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(root));
    else
        scene->roots_.push_back(std::move(root));
    r.Set_Scene_Recursive(scene);
    std::vector<Scene_Object*> ignored;
    r.active_in_hierarchy_ = false;  // a fresh copy: let the refresh compute the whole subtree
    r.Refresh_Active_In_Hierarchy(ignored);
    Wake(r);
    return r;
}

void Engine::Destroy(Scene_Object& object) {
    if (object.pending_destroy_)
        return;
    object.pending_destroy_ = true;
    destroy_objects_.push_back(&object);
}

void Engine::Destroy(Component& component) { destroy_components_.push_back(&component); }

void Engine::Run_On_Destroy(Scene_Object& object) {
    // Children before their parent, as they leave the tree first.
    for (auto& child : object.children_) Run_On_Destroy(*child);
    for (auto& c : object.components_) {
        if (!c->destroyed_ && c->awoken_)
            c->On_Destroy();
        c->destroyed_ = true;
    }
}

void Engine::Destroy_Now(Scene_Object& object) {
    // Marked first, so On_Destroy handlers can tell which objects go down with this one.
    object.pending_destroy_ = true;
    Run_On_Destroy(object);
    std::unique_ptr<Scene_Object> owned = object.Detach_From_Parent();
    owned.reset();
}

void Engine::Destroy_Now(Component& component) {
    Scene_Object& o = component.Object();
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](auto& p) { return p.get() == &component; });
    if (it == o.components_.end())
        return;
    std::unique_ptr<Component> owned = std::move(*it);
    o.components_.erase(it);
    Unregister_Component(*owned);
    owned.reset();
}

void Engine::Run_Deferred_Destroys() {
    // Destroys requested from On_Destroy land in the lists again and are handled in this pass.
    while (!destroy_objects_.empty() || !destroy_components_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroy_components_);
        for (auto& ref : components)
            if (Component* c = ref.Get())
                Destroy_Now(*c);
        std::vector<Ref<Scene_Object>> objects;
        objects.swap(destroy_objects_);
        for (auto& ref : objects)
            if (Scene_Object* o = ref.Get())
                Destroy_Now(*o);
    }
    if (components_dirty_)
        Compact_Phase_Lists();
}

}  // namespace eng
