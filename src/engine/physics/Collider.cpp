#include "engine/physics/Collider.h"

#include "engine/physics/Physics_World.h"
#include "engine/physics/Rigid_Body.h"
#include "engine/scene/Field_Traits.h"

namespace eng {

void Collider::Describe(Field_List<Collider>& f) {
    f("Is_Trigger", &Collider::Is_Trigger);
    f("Center", &Collider::Center);
}

Collider::~Collider() {
    // Only reached registered when the component was freed without On_Destroy (it never woke, or
    // the world outlived a hand-made teardown); nobody is told, as the derived part is gone.
    if (world_)
        world_->Unregister(*this, false);
}

int Collider::Layer() const { return Object().Layer; }

Rigid_Body* Collider::Attached_Rigid_Body() const { return Object().Get_Component_In_Parent<Rigid_Body>(); }

void Collider::Awake() { Get_Engine().Extension<Physics_World>().Register(*this); }

void Collider::On_Destroy() {
    if (world_)
        world_->Unregister(*this, true);
}

}  // namespace eng
