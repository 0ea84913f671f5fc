/*
 * Each Update sends changed flags to the model's animator, then copies this object's position and
 * rotation onto the model's object. The model is looked up anew every time, so a missing one
 * simply ends the Update.
 */
#include "auction/Customer_Animation_Control.h"

#include "engine/fx/Animator.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Customer_Animation_Control::Describe(eng::Field_List<Customer_Animation_Control>& f) {
    f("Customer", &Customer_Animation_Control::Customer)("Walk", &Customer_Animation_Control::Walk)(
        "Happy", &Customer_Animation_Control::Happy);
    f.Operation("Destroy_Customer", &Customer_Animation_Control::Destroy_Customer);
}
ENG_REGISTER_COMPONENT(Customer_Animation_Control);

void Customer_Animation_Control::Awake() {
    if (eng::Animator* model = Customer.Get())
        model->Object().Set_Position({0.0f, -5000.0f, 0.0f});
}

void Customer_Animation_Control::Update() {
    eng::Animator* model = Customer.Get();
    if (!model)
        return;
    // Prev_Walk holds the value last sent, so the animator hears only of changes; a Walk still
    // false at the first Update is not sent.
    if (Walk != Prev_Walk) {
        model->Set_Bool("Walk", Walk);
        Prev_Walk = Walk;
    }
    if (Happy != Prev_Happy) {
        model->Set_Bool("Happy", Happy);
        Prev_Happy = Happy;
    }
    model->Object().Set_Position(Object().Position());
    model->Object().Set_Rotation(Object().Rotation());
}

void Customer_Animation_Control::Destroy_Customer() {
    // A figure without a parent is left alone.
    if (eng::Scene_Object* figure = Object().Parent())
        Get_Engine().Destroy(*figure);
}

}  // namespace neon
