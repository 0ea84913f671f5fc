// Engine: owns the scene graph, the component lists and the engine services, and runs one frame in Tick.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/routine/Routine_Scheduler.h"
#include "engine/scene/Component_Type.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scene_Loader.h"
#include "engine/scene/Scene_Manager.h"
#include "engine/scene/Scene_Object.h"
#include "engine/scene/Time.h"
#include "engine/services/Advert_Service.h"
#include "engine/services/Analytics_Sink.h"
#include "engine/services/Engine_Log.h"
#include "engine/services/Key_Value_Store.h"
#include "engine/services/Random.h"

namespace eng {

// A system that advances once per frame in the late phase (tweens, animators, particles).
class Frame_System {
public:
    virtual ~Frame_System() = default;
    virtual void Advance(float game_delta) = 0;
};

// A system that runs in the fixed step after Fixed_Update (physics).
class Fixed_Step_System {
public:
    virtual ~Fixed_Step_System() = default;
    virtual void Step(float fixed_delta) = 0;
};

// Consumes the frame's pointer events (the UI event system).
class Input_System {
public:
    virtual ~Input_System() = default;
    virtual void Dispatch(const std::vector<Pointer_Event>& events) = 0;
};

struct Engine_Config {
    std::filesystem::path Content_Root = "content";
    uint64_t Seed = 1;
};

class Engine {
public:
    Engine(Platform& platform, Engine_Config config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame of `real_delta` seconds; see the phases in Engine.cpp.
    void Tick(float real_delta);

    // --- objects ---
    // A new, active, empty object under `parent`, or a root of `scene` (default: the active scene).
    Scene_Object& Create_Object(std::string name, Scene_Object* parent = nullptr, Scene* scene = nullptr);
    // Deep copy of `original` with components and field values; references into the copied
    // subtree point at the copies. Placed under `parent` (null: a root of the active scene) with
    // the original's local transform; wakes at once if active in the hierarchy.
    Scene_Object& Instantiate(const Scene_Object& original, Scene_Object* parent = nullptr);
    // Destroys at the end of the frame (object with its children, or one component).
    void Destroy(Scene_Object& object);
    void Destroy(Component& component);
    // Destroys at once. Never call it on the object running the current routine.
    void Destroy_Now(Scene_Object& object);
    void Destroy_Now(Component& component);
    // Wakes the components below `roots` that are active in the hierarchy and not yet awake:
    // execution order across all of them (a scene load passes every root at once, so a type's
    // order holds whatever root it sits under and whatever the file order), then hierarchy order.
    void Wake(const std::vector<Scene_Object*>& roots);
    void Wake(Scene_Object& root) { Wake(std::vector<Scene_Object*>{&root}); }

    // For a process about to exit without destroying the engine: closes the save store and the
    // analytics sink as destruction would (their files and databases are complete afterwards) and
    // leaves the scenes to the system. Nothing may run on the engine afterwards.
    void Close_Outputs();

    // True while the engine is being torn down (its scenes are freed without notifications to others).
    bool Is_Shutting_Down() const { return shutting_down_; }

    // --- services ---
    const Time& Get_Time() const { return time_; }
    void Set_Time_Scale(float scale) { time_.Time_Scale = scale; }
    Routine_Scheduler& Routines() { return routines_; }
    Scene_Manager& Scenes() { return *scenes_; }
    Scene_Loader& Loader() { return *loader_; }
    Engine_Log& Log() { return log_; }
    Random& Get_Random() { return random_; }
    Platform& Get_Platform() { return platform_; }
    // The save store; an in-memory store unless the application sets another.
    Key_Value_Store& Store() { return *store_; }
    void Set_Store(std::unique_ptr<Key_Value_Store> store);
    // The advertising provider; a local one (policy Watch, no remote values) unless the
    // application sets another. The engine pumps it at the start of every frame.
    Advert_Service& Ads() { return *ads_; }
    void Set_Ads(std::unique_ptr<Advert_Service> ads);
    // Where analytics events go; an in-memory recorder unless the application sets another.
    Analytics_Sink& Analytics() { return *analytics_; }
    void Set_Analytics(std::unique_ptr<Analytics_Sink> sink);
    void Set_Renderer(Renderer* renderer) { renderer_ = renderer; }

    void Add_Frame_System(Frame_System& system) { frame_systems_.push_back(&system); }
    void Add_Fixed_Step_System(Fixed_Step_System& system) { fixed_systems_.push_back(&system); }
    void Set_Input_System(Input_System* system) { input_system_ = system; }

    // Typed engine extensions (physics world, UI system, ...) owned by the engine, made on first use.
    template <class T>
    T& Extension() {
        for (auto& e : extensions_)
            if (auto* t = dynamic_cast<T*>(e.get()))
                return *t;
        auto owned = std::make_unique<T>(*this);
        T& t = *owned;
        extensions_.push_back(std::move(owned));
        return t;
    }
    struct Extension_Base {
        virtual ~Extension_Base() = default;
    };

    // Components visited in a phase (Component::Phase_Update, ...), in update order; nulls are
    // destroyed ones awaiting compaction.
    const std::vector<Component*>& Phase_Components(Component::e_Phase phase) const {
        return phase_lists_[Phase_Slot(phase)];
    }

private:
    friend class Scene_Object;
    friend class Component;

    void Register_Component(Component& c);
    void Unregister_Component(Component& c);
    void Merge_New_Components();
    void Run_Starts();
    // Something changed that may let a waiting component start.
    void Note_Start_Condition_Changed() { starts_dirty_ = true; }
    // Calls `call` on every started, enabled component of an active object that overrides the
    // phase's hook, in update order. By index: components destroyed meanwhile leave nulls,
    // attached ones wait for the merge.
    template <class F>
    void For_Each_Running(int slot, F&& call) {
        const std::vector<Component*>& list = phase_lists_[slot];
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (c && c->started_ && c->enabled_ && c->object_->active_in_hierarchy_)
                call(*c);
        }
    }
    static constexpr int Phase_Slot(Component::e_Phase phase) {
        return phase == Component::Phase_Update ? 0 : phase == Component::Phase_Late_Update ? 1 : 2;
    }
    void Compact_Phase_Lists();
    void Run_Fixed_Steps();
    void Run_Updates();
    void Run_Late_Updates();
    void Run_Deferred_Destroys();
    void Run_On_Destroy(Scene_Object& object);
    std::unique_ptr<Scene_Object> Clone(const Scene_Object& original, Ref_Remap& map,
                                        std::vector<std::pair<Component*, const Component*>>& copies);

    Platform& platform_;
    Renderer* renderer_ = nullptr;
    Time time_;
    Routine_Scheduler routines_;
    Engine_Log log_;
    Random random_;
    std::unique_ptr<Key_Value_Store> store_;
    std::unique_ptr<Advert_Service> ads_;
    std::unique_ptr<Analytics_Sink> analytics_;
    std::unique_ptr<Scene_Loader> loader_;
    std::unique_ptr<Scene_Manager> scenes_;

    bool shutting_down_ = false;
    uint64_t next_serial_ = 1;
    // Per phase (update, late update, fixed update): the components whose type overrides that
    // hook, sorted by (execution order, serial).
    std::vector<Component*> phase_lists_[Component::kPhase_Count];
    std::vector<Component*> new_components_;  // attached since the last merge (nulls: gone again)
    // Components waiting for their Start, sorted by (execution order, serial); the key is kept
    // beside the handle so sorting never dereferences it. Most wait for good (components of
    // inactive objects), so the list is walked again only after something that could let one
    // start: a new component, an Awake, an enable, an activation (starts_dirty_).
    struct Pending_Start {
        int Order = 0;
        uint64_t Serial = 0;
        Ref<Component> Target;
    };
    std::vector<Pending_Start> unstarted_;
    std::vector<Pending_Start> unstarted_new_;  // registered since the last pass, unsorted
    std::vector<Pending_Start> start_scratch_;
    bool starts_dirty_ = false;
    bool components_dirty_ = false;  // nulls to compact in the phase lists
    std::vector<Ref<Scene_Object>> destroy_objects_;
    std::vector<Ref<Component>> destroy_components_;
    std::vector<Pointer_Event> input_events_;

    std::vector<Frame_System*> frame_systems_;
    std::vector<Fixed_Step_System*> fixed_systems_;
    Input_System* input_system_ = nullptr;
    std::vector<std::unique_ptr<Extension_Base>> extensions_;
};

}  // namespace eng
