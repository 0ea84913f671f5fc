#include "ui/Camera_Control.h"

#include "engine/scene/Field_Traits.h"

namespace neon {

void Camera_Control::Describe(eng::Field_List<Camera_Control>&) {}
ENG_REGISTER_COMPONENT(Camera_Control);

}  // namespace neon
