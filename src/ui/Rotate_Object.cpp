/*
 * Adds up an angle from frame time and writes it as the object's whole local rotation, so each
 * update resets x and y to 0.
 */
#include "ui/Rotate_Object.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Rotate_Object::Describe(eng::Field_List<Rotate_Object>& f) {
    f("Z_Rot", &Rotate_Object::Z_Rot)("Speed", &Rotate_Object::Speed);
}
ENG_REGISTER_COMPONENT(Rotate_Object);

void Rotate_Object::Update() {
    Z_Rot += Get_Engine().Get_Time().Delta * Speed;
    Object().Set_Local_Euler_Angles({0.0f, 0.0f, Z_Rot});
}

}  // namespace neon
