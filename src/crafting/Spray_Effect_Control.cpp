/*
 * Tints a spray effect and shows or hides it by switching its whole object on or off. Either
 * visual part may be unset; the other is still tinted and the object still shown.
 */
#include "crafting/Spray_Effect_Control.h"

#include "engine/fx/Particle_System.h"
#include "engine/render/Renderer_Component.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Spray_Effect_Control::Describe(eng::Field_List<Spray_Effect_Control>& f) {
    f("Spray_Particle", &Spray_Effect_Control::Spray_Particle)("Spray_Image",
                                                               &Spray_Effect_Control::Spray_Image);
    f.Operation("Stop_Spray", &Spray_Effect_Control::Stop_Spray);
}
ENG_REGISTER_COMPONENT(Spray_Effect_Control);

void Spray_Effect_Control::Start_Spray(eng::Color32 color) {
    const eng::Color tint = eng::To_Color(color);
    if (eng::Particle_System* particles = Spray_Particle.Get())
        particles->Start_Color = tint;
    // Its own material copy, so one painter's colour does not tint the others' sprays.
    if (eng::Renderer_Component* image = Spray_Image.Get())
        image->Instance_Material().Color = tint;
    // Switched on last, so the effect does not appear in the previous spray's colour.
    Object().Set_Active(true);
}

void Spray_Effect_Control::Stop_Spray() { Object().Set_Active(false); }

}  // namespace neon
