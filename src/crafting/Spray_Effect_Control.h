// Spray_Effect_Control: a painter's coloured spray (particles and a flat spray picture), shown while it
// sprays.
#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Particle_System;
class Renderer_Component;
}  // namespace eng

namespace neon {

class Spray_Effect_Control : public eng::Component {
    ENG_COMPONENT(Spray_Effect_Control)
public:
    eng::Ref<eng::Particle_System> Spray_Particle;  // the spray particles
    eng::Ref<eng::Renderer_Component> Spray_Image;  // a flat picture of the spray, tinted per spray

    // Tints the particles and the picture with `color` and shows the effect.
    void Start_Spray(eng::Color32 color);
    // Hides the effect.
    void Stop_Spray();
};

}  // namespace neon
