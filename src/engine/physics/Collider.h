// Collider: the base of the volumes the physics world tests for trigger contacts and ray hits.
#pragma once

#include <cstdint>

#include "engine/physics/World_Shape.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene_Object.h"

namespace eng {

class Physics_World;
class Rigid_Body;

// A collider takes part in the physics world while it is enabled and its object is active in
// the hierarchy. Its layer is its object's Layer. It registers with the engine's Physics_World
// when it wakes and leaves it when destroyed (the other side of each reported contact then gets
// On_Trigger_Exit at once, while this collider still exists).
class Collider : public Component {
public:
    static void Describe(Field_List<Collider>& fields);
    ~Collider() override;

    // A trigger reports contacts; a solid collider is only seen by triggers and rays (the world
    // does not push solid bodies apart).
    bool Is_Trigger = false;
    // Offset of the volume's centre in the object's local space (scaled with the object).
    Vec3 Center{0.0f};

    // Enabled and on an object active in the hierarchy.
    // Inline: every physics step asks it of every collider.
    bool Is_Participating() const { return Enabled() && Object().Active_In_Hierarchy(); }
    int Layer() const;
    // The volume in world space, from the object's current transform.
    virtual World_Shape Compute_World_Shape() const = 0;
    // The collider's own numbers the world shape is made from, besides the transform: a shape
    // computed from equal inputs and an unchanged transform is the same shape.
    struct Shape_Inputs {
        Vec3 Center{0.0f};
        Vec3 Size{0.0f};  // spheres: (Radius, 0, 0); boxes: Size
        bool operator==(const Shape_Inputs&) const = default;
    };
    virtual Shape_Inputs Inputs() const = 0;
    // The Rigid_Body on this object or its nearest ancestor that has one, or null.
    Rigid_Body* Attached_Rigid_Body() const;
    // Registered with a physics world (from its wake to its destruction).
    bool In_World() const { return world_ != nullptr; }

    void Awake() final;
    void On_Destroy() final;

private:
    friend class Physics_World;
    void Leave_World();

    Physics_World* world_ = nullptr;
    uint32_t proxy_ = UINT32_MAX;  // slot in the world, while registered
};

}  // namespace eng
