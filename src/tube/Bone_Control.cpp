/*
 * Lists the two target fields by name for the engine and registers the component type.
 */
#include "tube/Bone_Control.h"

#include "engine/scene/Field_Traits.h"

namespace neon {

void Bone_Control::Describe(eng::Field_List<Bone_Control>& f) {
    f("Target_Rotation", &Bone_Control::Target_Rotation);
    f("Target_Position", &Bone_Control::Target_Position);
}
ENG_REGISTER_COMPONENT(Bone_Control);

}  // namespace neon
