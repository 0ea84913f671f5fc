// Physics_World: the engine's collision world; per fixed step it reports trigger contacts, and it answers ray
// and overlap queries.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Contact_Set.h"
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
// component of both objects (disabled ones too, so a component may switch itself on when
// something arrives), each side passing the other's collider. Events are gathered during
// the step and delivered after it: exits first, then enters, each in order of the two colliders'
// registration. A contact ended by disabling or deactivating is reported by the next step; one
// ended by destroying a collider is reported at once to the surviving side (the destroyed side
// and sides already being destroyed get nothing). Callbacks may enable, disable, create and
// destroy colliders and objects; what they change is seen by the rest of the delivery and by the
// next step.
//
// Cost: a step reads every collider once; colliders whose volume, flags and activity are as in
// the last step keep their contacts untested, so a still scene costs that pass alone (and a
// collider whose object has not moved keeps its world shape without recomputing it). Changed
// colliders find their neighbours through a grid (Spatial_Hash_Grid) rebuilt in linear time;
// when many changed, every trigger sweeps the grid instead. Rays and Overlap_Sphere test every
// collider: they are meant for a few queries a frame.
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
    // Overlapping pairs found by the last step (told or not yet told).
    size_t Contact_Count() const { return contacts_.All().size(); }
    uint64_t Step_Count() const { return step_count_; }
    // Called with every trigger event as it goes out (receiver, other, enter), before the
    // receiver's components hear it: for tools and tests that trace contacts. Empty: none.
    using Event_Observer = std::function<void(const Collider& receiver, const Collider& other, bool enter)>;
    void Set_Event_Observer(Event_Observer observer) { observer_ = std::move(observer); }

    // Called by Collider when it wakes, and when it is destroyed (`tell_survivors`: from On_Destroy,
    // while the collider is whole, so the other sides of its contacts can be told).
    void Register(Collider& collider);
    void Unregister(Collider& collider, bool tell_survivors);

private:
    struct Proxy {
        Collider* Owner = nullptr;  // null: free slot
        uint64_t Serial = 0;        // registration order, never reused
        const Scene_Object* Object = nullptr;
        World_Shape Shape;  // the last computed shape (valid whenever Active)
        // What Shape was computed from: a step recomputes it only when one of these changed.
        uint32_t Transform_Version = 0;
        Collider::Shape_Inputs Inputs;
        bool Shape_Known = false;
        bool Active = false;  // participates in the current step
        bool Trigger = false;
        bool Changed = false;  // differs from the previous step: its pairs are tested again
        bool Recheck = false;  // test its pairs next step even if nothing changes
    };
    struct Event {
        bool Enter = false;
        uint64_t Serial_Lo = 0, Serial_Hi = 0;  // ordering key, the earlier registered side first
        Ref<Collider> Lo, Hi;
        bool To_Lo = false, To_Hi = false;  // sides not yet told
    };

    void Sync_Proxies();
    void Build_Broadphase();
    void Find_All_Pairs();
    void Find_Changed_Pairs();
    void Test_Items(const Grid_Item& a, const Grid_Item& b);
    void Contact_Found(uint32_t a, uint32_t b);
    void Collect_Ended_Contacts(bool swept_all);
    void Deliver_Events();
    void Deliver(const Ref<Collider>& receiver, const Ref<Collider>& other, bool enter);
    void Tell_Components(Collider& receiver, Collider& other, bool enter);
    bool Is_Going_Away(const Scene_Object& object) const;
    void Queue_Event(bool enter, uint32_t a, uint32_t b, bool to_a, bool to_b);

    Engine& engine_;
    std::vector<Proxy> proxies_;
    std::vector<uint32_t> free_slots_;
    size_t collider_count_ = 0;
    uint64_t next_serial_ = 1;
    uint64_t step_count_ = 0;

    Contact_Set contacts_;

    // Broadphase state of the current step.
    Spatial_Hash_Grid grid_;
    std::vector<uint32_t> active_;
    std::vector<uint32_t> changed_;
    size_t trigger_count_ = 0;                          // participating triggers this step
    std::vector<uint32_t> item_of_slot_;                // index into items_, per slot
    std::vector<std::pair<uint32_t, uint32_t>> ended_;  // scratch: contacts that ended this step
    bool grid_stale_ = false;                           // a collider left since the grid was built
    std::vector<Grid_Item> large_;                      // wider than a cell, kept out of the grid
    std::vector<Grid_Item> items_;                      // every participating collider, in slot order
    std::vector<float> widths_;                         // their largest bounds edges
    std::vector<float> sorted_widths_;
    std::vector<Grid_Item> gridded_;  // the items filed in the grid
    float cell_size_ = 1.0f;
    float grid_limit_ = 1.0f;         // widest item filed in the grid
    size_t cell_for_count_ = 0;       // active count when the cell size was chosen
    uint64_t cell_refresh_step_ = 0;  // step at which to choose it again
    float small_half_ = 0;            // largest half size of a gridded item

    std::vector<Event> events_;
    Event_Observer observer_;
    size_t delivering_ = SIZE_MAX;  // index of the event being delivered; SIZE_MAX outside delivery
};

}  // namespace eng
