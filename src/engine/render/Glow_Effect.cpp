/*
 * Registers the glow component and exposes its two settings as named fields; the halo itself is
 * not drawn here.
 */
#include "engine/render/Glow_Effect.h"

#include "engine/scene/Field_Traits.h"

namespace eng {

void Glow_Effect::Describe(Field_List<Glow_Effect>& f) {
    f("Intensity", &Glow_Effect::Intensity);
    f("Radius", &Glow_Effect::Radius);
}
ENG_REGISTER_COMPONENT(Glow_Effect);

}  // namespace eng
