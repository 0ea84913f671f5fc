// Physics_World: the engine's collision world; per fixed step it reports trigger contacts, and it answers ray
// and overlap queries.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Contact_Set.h"
#include "engine/physics/Near_Pairs.h"
#include "engine/physics/Packed_Grid.h"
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
// Cost: a step reads one cache line of world state per collider, and the heads of its collider
// and object; colliders whose volume, flags and activity are as in the last step keep their
// contacts untested, so a still scene costs that pass alone (and a collider whose object has not
// moved keeps its world shape without recomputing it). Changed colliders find their neighbours
// in one of three ways: in a world of a few slots (a level) by testing every slot's bounds, four
// at a time, or when many changed, the pairs of a list kept from step to step (Near_Pairs); else
// around each change through a grid (Spatial_Hash_Grid) that is refiled only when
// some collider changed cell; and when many changed, from every trigger through the bodies sorted
// by cell afresh (Packed_Grid), which reads neighbours side by side. A search from every trigger
// lists what it finds and settles it against the contacts in one pass in pair order
// (Contact_Set::Assign), so a contact that lasts costs no lookup. Rays and Overlap_Sphere
// test every collider: they are meant for a few queries a frame.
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
    // What the step polls of each collider, one cache line a slot: a collider whose object's
    // transform version, own inputs and flags are as last seen costs this line alone.
    struct alignas(64) Proxy {
        Collider* Owner = nullptr;  // null: free slot
        const Scene_Object* Object = nullptr;
        uint64_t Serial = 0;  // registration order, never reused
        // What the world shape was computed from: a step recomputes it only when one changed.
        uint32_t Transform_Version = 0;
        Collider::Shape_Inputs Inputs;
        uint8_t Kind = 0;  // kKind_Sphere, kKind_Box or another collider type (asked virtually)
        bool Shape_Known = false;
        bool Valid = false;   // the shape has finite numbers
        bool Active = false;  // participates in the current step
        bool Trigger = false;
        bool Changed = false;  // differs from the previous step: its pairs are tested again
        bool Recheck = false;  // test its pairs next step even if nothing changes
    };
    // What the pair search reads of each slot: the world bounds, the object (two colliders of one
    // object never pair) and flags. Spheres' bounds are their shape (Extent.x is the radius). The
    // packed grid's item, so a sweep packs the bodies where they lie.
    using Body = Packed_Grid::Item;
    struct Event {
        bool Enter = false;
        uint64_t Serial_Lo = 0, Serial_Hi = 0;  // ordering key, the earlier registered side first
        Ref<Collider> Lo, Hi;
        bool To_Lo = false, To_Hi = false;  // sides not yet told
    };
    using Cell_Key = Spatial_Hash_Grid::Cell_Key;
    static constexpr uint8_t kKind_Other = 0, kKind_Sphere = 1, kKind_Box = 2;
    static constexpr uint32_t kActive_Flag = 1, kTrigger_Flag = 2, kSphere_Flag = 4, kGridded_Flag = 8,
                              kLarge_Flag = 16;
    static constexpr uint32_t kPrefetch_Ahead = 4;
    static constexpr size_t kCell_Order_From = 2048;  // bodies from which a sweep goes cell by cell
    static constexpr size_t kDirect_Up_To = 128;      // slots up to which every pair is tested outright
    static Collider::Shape_Inputs Inputs_Of(const Proxy& p);
    // The world shape a query sees of `p`: a participating collider on one of the mask's layers
    // (a trigger only when triggers are asked for), with a valid shape; nothing otherwise.
    static std::optional<World_Shape> Query_Shape(const Proxy& p, uint32_t layer_mask, bool hit_triggers);
    // The cheap first test of every candidate, inlined into the searches (of bodies and packed
    // items). Without branches between the axes: candidates pass or fail each at random, and
    // one well-predicted branch on the whole answer beats three mispredicted ones.
    template <class A, class B>
    static bool Bounds_Overlap(const A& a, const B& b) {
        // Combined as ints: clang warns on '&' between bools, and '&&' would bring the branches back.
        return (int(std::fabs(a.Center.x - b.Center.x) <= a.Extent.x + b.Extent.x) &
                int(std::fabs(a.Center.y - b.Center.y) <= a.Extent.y + b.Extent.y) &
                int(std::fabs(a.Center.z - b.Center.z) <= a.Extent.z + b.Extent.z)) != 0;
    }
    static float Width_Of(const Body& b) { return 2.0f * std::max({b.Extent.x, b.Extent.y, b.Extent.z}); }

    void Sync_Proxies();
    void Update_Body(uint32_t slot);
    void Update_Broadphase();
    void Choose_Cell_Size();
    void Refile();
    void Find_All_Pairs();
    void Find_Changed_Pairs();
    void Find_Pairs_Directly(bool from_every_trigger);
    bool Sweep_Packed();
    template <class Visit>
    void Query_Grid(const Body& around, size_t max_runs, Visit&& visit) const;
    void Test_Pair(uint32_t a, uint32_t b);
    void Contact_Found(uint32_t a, uint32_t b);
    void Update_Contact(uint32_t a, uint32_t b);
    void Settle_Found_Contacts();
    void Collect_Ended_Contacts();
    void Deliver_Events();
    void Deliver(const Ref<Collider>& receiver, const Ref<Collider>& other, bool enter);
    void Tell_Components(Collider& receiver, Collider& other, bool enter);
    bool Is_Going_Away(const Scene_Object& object) const;
    void Queue_Event(bool enter, uint32_t a, uint32_t b, bool to_a, bool to_b);

    Engine& engine_;
    std::vector<Proxy> proxies_;
    // Per slot, beside proxies_.
    std::vector<Body> bodies_;
    std::vector<World_Shape> shapes_;  // the last computed shape (valid whenever Active)
    std::vector<Cell_Key> cells_;      // the cell a gridded body was filed under
    // The bodies' bounds again, one array per number, for searches that test a body against many
    // at once, in whole groups of four. A slot without an active body has a NaN X, which overlaps
    // nothing.
    static constexpr float kNo_Bounds = std::numeric_limits<float>::quiet_NaN();
    struct Bounds_Columns {
        std::vector<float> X, Y, Z, Ex, Ey, Ez;
        std::vector<uint32_t> Group, Flags;  // the body's object and its trigger and sphere flags
    } columns_;
    // Scratch for the small-world search: the triggers and the changed slots, bit (slot % 64) of
    // word slot / 64.
    std::vector<uint64_t> trigger_bits_, changed_bits_;
    // The small world's pairs that may touch, kept while its bodies move a little.
    Near_Pairs near_{kTrigger_Flag};
    std::vector<uint32_t> free_slots_;
    size_t collider_count_ = 0;
    uint64_t next_serial_ = 1;
    uint64_t step_count_ = 0;

    Contact_Set contacts_;
    // A search from every trigger lists the overlaps it finds here, to be compared with the
    // contacts in one pass afterwards, rather than looking each up as it is found.
    bool collecting_ = false;
    std::vector<uint64_t> found_;

    // Broadphase. The grid lists the gridded bodies by cell; a changed body that keeps its cell
    // costs it nothing, one that changes cell is moved alone. It is laid out anew only when the
    // cell size changes or a body leaves its block.
    Spatial_Hash_Grid grid_;
    bool refile_ = true;
    bool large_dirty_ = false;  // large_ misses a body or lists one that is no longer large
    std::vector<uint32_t> changed_;
    size_t active_count_ = 0;
    size_t trigger_count_ = 0;       // participating triggers this step
    std::vector<uint32_t> large_;    // wider than grid_limit_, kept out of the grid, by slot
    std::vector<uint32_t> gridded_;  // scratch for refiling: slots and their cells
    std::vector<Cell_Key> gridded_keys_;
    std::vector<float> widths_;                         // scratch: widths for the cell size
    Packed_Grid packed_;                                // a sweep's bodies sorted by cell
    std::vector<uint32_t> packed_slots_;                // scratch: the slots that go into packed_
    std::vector<uint32_t> packed_triggers_;             // scratch: the packed items that are triggers
    std::vector<std::pair<uint32_t, uint32_t>> ended_;  // scratch: contacts that ended this step
    float grid_limit_ = 1.0f;                           // widest body filed in the grid
    size_t cell_for_count_ = 0;                         // active count when the cell size was chosen
    uint64_t cell_refresh_step_ = 0;                    // step at which to choose it again
    float small_half_ = 0;                              // largest half size of a gridded body

    std::vector<Event> events_;
    Event_Observer observer_;
    size_t delivering_ = SIZE_MAX;  // index of the event being delivered; SIZE_MAX outside delivery
};

}  // namespace eng
