// Physics_World: the engine's collision world; per fixed step it reports trigger contacts, and it answers ray and overlap queries.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/Spatial_Hash_Grid.h"
#include "engine/physics/World_Shape.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"

namespace eng {

class Collider;

// The nearest volume a ray enters.
struct Raycast_Hit {
    eng::Collider* Collider = nullptr;  // valid until that collider is destroyed
    Vec3 Point{0.0f};                   // world point where the ray enters the volume
    Vec3 Normal{0.0f};                  // outward surface normal there
    float Distance = 0;                 // from the ray's origin, in world units
};

// Obtained with engine.Extension<Physics_World>(); colliders join it by themselves when they wake.
//
// Each Step finds the overlapping pairs of participating colliders in which at least one is a
// trigger (two colliders of one object never pair) and compares them with the contacts reported
// so far. Ended contacts raise On_Trigger_Exit and new ones On_Trigger_Enter, on every awake
// component of both objects, each side passing the other's collider. Events are gathered during
// the step and delivered after it: exits first, then enters, each in order of the two colliders'
// registration. A contact ended by disabling or deactivating is reported by the next step; one
// ended by destroying a collider is reported at once to the surviving side (the destroyed side
// and sides already being destroyed get nothing). Callbacks may enable, disable, create and
// destroy colliders and objects; what they change is seen by the rest of the delivery and by the
// next step.
//
// No dynamics: bodies are placed by the game, and solid colliders are never pushed apart.
class Physics_World final : public Engine::Extension_Base, public Fixed_Step_System {
public:
    static constexpr uint32_t All_Layers = 0xFFFFFFFFu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    explicit Physics_World(Engine& engine);
    ~Physics_World() override;
    Physics_World(const Physics_World&) = delete;
    Physics_World& operator=(const Physics_World&) = delete;

    // One physics step (the engine calls it after Fixed_Update): finds contacts, then delivers
    // their events. Not to be called from a trigger callback.
    void Step(float fixed_delta) override;

    // The nearest participating collider that `ray` enters within `max_distance`, on a layer in
    // `layer_mask` (bit n = layer n); triggers count unless `hit_triggers` is false. Uses the
    // current transforms, so it sees objects moved since the last step. Equal distances go to the
    // earlier registered collider.
    std::optional<Raycast_Hit> Raycast(const Ray& ray, float max_distance = Infinity,
                                       uint32_t layer_mask = All_Layers, bool hit_triggers = true) const;
    // Participating colliders overlapping the sphere, in registration order; same filters as Raycast.
    std::vector<Collider*> Overlap_Sphere(const Vec3& centre, float radius, uint32_t layer_mask = All_Layers,
                                          bool hit_triggers = true) const;

    // Whether a contact between `a` and `b` has been reported to `a`'s object and not yet ended.
    bool Is_Touching(const Collider& a, const Collider& b) const;
    size_t Collider_Count() const { return collider_count_; }
    uint64_t Step_Count() const { return step_count_; }

    // Called by Collider when it wakes, and when it is destroyed (`tell_survivors`: from On_Destroy,
    // while the collider is whole, so the other sides of its contacts can be told).
    void Register(Collider& collider);
    void Unregister(Collider& collider, bool tell_survivors);

private:
    struct Proxy {
        Collider* Owner = nullptr;  // null: free slot
        uint64_t Serial = 0;        // registration order, never reused
        const Scene_Object* Object = nullptr;
        World_Shape Shape;
        Aabb Bounds;
        float Width = 0;  // largest edge of Bounds
        bool Active = false;  // participates in the current step
        bool Trigger = false;
    };
    // One side's view of a contact; every contact is listed under both of its colliders.
    struct Contact {
        uint32_t Other = 0;
        uint64_t Other_Serial = 0;
        uint64_t Seen_Step = 0;  // last step that found the overlap
        bool Told = false;       // this side's components have received the enter
    };
    struct Event {
        bool Enter = false;
        uint64_t Serial_Lo = 0, Serial_Hi = 0;  // ordering key, the earlier registered side first
        Ref<Collider> Lo, Hi;
        bool To_Lo = false, To_Hi = false;  // sides not yet told
    };

    void Sync_Proxies();
    void Build_Broadphase();
    void Find_Pairs();
    template <class Visit>
    void Visit_Small_Near(const Aabb& bounds, Visit&& visit);
    void Test_Pair(uint32_t a, uint32_t b);
    void Collect_Ended_Contacts();
    void Deliver_Events();
    void Deliver(const Ref<Collider>& receiver, const Ref<Collider>& other, bool enter);
    void Tell_Components(Collider& receiver, Collider& other, bool enter);
    bool Is_Going_Away(const Scene_Object& object) const;
    Contact* Find_Contact(uint32_t proxy, uint64_t other_serial);
    const Contact* Find_Contact(uint32_t proxy, uint64_t other_serial) const;
    void Remove_Contact(uint32_t proxy, uint64_t other_serial);
    void Queue_Event(bool enter, uint32_t a, uint32_t b, bool to_a, bool to_b);

    Engine& engine_;
    std::vector<Proxy> proxies_;
    std::vector<std::vector<Contact>> contacts_;  // per proxy slot
    std::vector<uint32_t> free_slots_;
    size_t collider_count_ = 0;
    uint64_t next_serial_ = 1;
    uint64_t step_count_ = 0;

    // Broadphase state of the current step.
    Spatial_Hash_Grid grid_;
    std::vector<uint32_t> active_;
    std::vector<uint32_t> small_;  // in the grid
    std::vector<uint32_t> large_;  // wider than a cell
    std::vector<float> widths_;    // scratch for the cell size
    float small_half_ = 0;         // largest half width of a gridded proxy

    std::vector<Event> events_;
    size_t delivering_ = SIZE_MAX;  // index of the event being delivered; SIZE_MAX outside delivery
};

}  // namespace eng
