#include "ui/Rotator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Rotator::Describe(eng::Field_List<Rotator>& f) { f("RotationSpeed", &Rotator::RotationSpeed); }
ENG_REGISTER_COMPONENT(Rotator);

void Rotator::Update() {
    const float degrees = RotationSpeed * Get_Engine().Get_Time().Delta;
    eng::Scene_Object& o = Object();
    // About the object's own Y axis: the turn is applied on the local side of its rotation.
    o.Set_Local_Rotation(o.Local_Rotation() *
                         glm::angleAxis(glm::radians(degrees), eng::Vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace neon
