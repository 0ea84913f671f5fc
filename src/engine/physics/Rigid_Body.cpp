/*
 * Registers the Rigid_Body component and describes its one field, Is_Kinematic, by name.
 */
#include "engine/physics/Rigid_Body.h"

#include "engine/scene/Field_Traits.h"

namespace eng {

void Rigid_Body::Describe(Field_List<Rigid_Body>& f) { f("Is_Kinematic", &Rigid_Body::Is_Kinematic); }
ENG_REGISTER_COMPONENT(Rigid_Body);

}  // namespace eng
