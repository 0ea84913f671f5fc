// Component: behaviour attached to one scene object, called by the engine at fixed points of its life and frame.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace eng {

class Collider;
class Engine;
class Scene_Object;
template <class T>
class Field_List;

class Component : public Engine_Object {
public:
    Component() = default;
    ~Component() override;

    // The object this component is on; valid for the component's whole life once attached.
    Scene_Object& Object() const { return *object_; }
    Engine& Get_Engine() const;

    bool Enabled() const { return enabled_; }
    void Set_Enabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool Is_Active_And_Enabled() const;

    // The registered type name (set by ENG_COMPONENT).
    virtual const char* Type_Name() const = 0;
    // Types with a lower order wake, start and update earlier; ties keep creation order.
    virtual int Execution_Order() const { return 0; }

    // Life cycle. Awake: once, when the object is first active in the hierarchy. Start: once,
    // before the first Update. On_Destroy: before the component is freed.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void Late_Update() {}
    virtual void Fixed_Update() {}
    virtual void On_Trigger_Enter(Collider& /*other*/) {}
    virtual void On_Trigger_Exit(Collider& /*other*/) {}
    virtual void On_Destroy() {}

    // Runs `routine` now until its first wait; this component then owns it. It is destroyed
    // unresumed if this component is destroyed first.
    void Start_Routine(Routine routine);

    template <class T>
    T* Get_Component() const;

    bool Has_Awoken() const { return awoken_; }
    bool Has_Started() const { return started_; }

    // The per-frame phases whose hook a component type overrides (bits of e_Phase). The engine
    // visits a component only in those; a type whose overrides cannot be seen (a private one)
    // counts as overriding.
    enum e_Phase : uint8_t {
        Phase_Update = 1,
        Phase_Late_Update = 2,
        Phase_Fixed_Update = 4,
        All_Phases = 7
    };
    static constexpr int kPhase_Count = 3;
    template <class T>
    static constexpr uint8_t Phases_Of();

private:
    friend class Engine;
    friend class Scene_Object;
    friend class Type_Registry;

    void Drop_Finished_Routines();

    Scene_Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;  // On_Destroy has run
    int order_ = 0;
    uint64_t serial_ = 0;          // creation order, for stable update order
    uint8_t phases_ = All_Phases;  // set from the concrete type where it is made
    // Where the engine lists this component (UINT32_MAX: not listed), so leaving is O(1).
    uint32_t phase_index_[kPhase_Count] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
    uint32_t new_index_ = UINT32_MAX;
    std::vector<Routine::Handle> routines_;
};

template <class T>
constexpr uint8_t Component::Phases_Of() {
    uint8_t phases = 0;
    // &T::Hook names Component's own member exactly when T and its bases between leave it alone.
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
        phases |= Phase_Update;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Late_Update), void (Component::*)()>; })
        phases |= Phase_Late_Update;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Fixed_Update), void (Component::*)()>; })
        phases |= Phase_Fixed_Update;
    return phases;
}

}  // namespace eng

// Declares the type name and the field description of a component class. Put it first in the class.
#define ENG_COMPONENT(T)                                                \
public:                                                                 \
    static constexpr const char* Static_Type_Name = #T;                 \
    const char* Type_Name() const override { return Static_Type_Name; } \
    static void Describe(::eng::Field_List<T>& fields);
