// Customer_Animation_Control: passes a figure's walk and happy flags to its character model and keeps the model glued to itself.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
}

namespace neon {

// Sits on a direct child of the figure root; the figure's own animation states drive Walk and
// Happy (field tracks) and end the leaving with an event that calls Destroy_Customer.
class Customer_Animation_Control : public eng::Component {
    ENG_COMPONENT(Customer_Animation_Control)
public:
    eng::Ref<eng::Animator> Customer;  // the character model's animator; its object follows this one
    bool Walk = false, Happy = false;
    bool Prev_Walk = false, Prev_Happy = false;

    // Parks the character model far below the scene until the figure's first frame.
    void Awake() override;
    void Update() override;
    // Destroys the whole figure (this object's parent) at the end of the frame.
    void Destroy_Customer();
};

}  // namespace neon
