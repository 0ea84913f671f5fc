#include "ui/Camera_Control.h"

#include "core/Orv.h"
#include "core/Settings.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Camera_Control::Describe(eng::Field_List<Camera_Control>& f) {
    f("Glow_Camera", &Camera_Control::Glow_Camera)("Lights", &Camera_Control::Lights);
}
ENG_REGISTER_COMPONENT(Camera_Control);

// The placements and the video-icon tint arrive with the camera moves.
void Camera_Control::Show_Glow_FX() {
    if (auto* glow = Glow_Camera.Get()) glow->Set_Active(true);
    if (auto* lights = Lights.Get()) lights->Set_Active(false);
    if (Orv::Settings && Orv::Settings->Objects_Material) Orv::Settings->Objects_Material->Disable_Keyword("_EMISSION");
}

void Camera_Control::Hide_Glow_FX() {
    if (auto* glow = Glow_Camera.Get()) glow->Set_Active(false);
    if (auto* lights = Lights.Get()) lights->Set_Active(true);
    if (Orv::Settings && Orv::Settings->Objects_Material) Orv::Settings->Objects_Material->Enable_Keyword("_EMISSION");
}

}  // namespace neon
