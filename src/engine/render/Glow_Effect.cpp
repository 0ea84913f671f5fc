#include "engine/render/Glow_Effect.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"

namespace eng {

void Glow_Effect::Describe(Field_List<Glow_Effect>& f) {
    f("Intensity", &Glow_Effect::Intensity);
    f("Radius", &Glow_Effect::Radius);
}
ENG_REGISTER_COMPONENT(Glow_Effect);

const Glow_Effect* Glow_Effect::Find_Active(Engine& engine) {
    for (Component* c : engine.Components())
        if (auto* g = dynamic_cast<Glow_Effect*>(c); g && g->Is_Active_And_Enabled())
            return g;
    return nullptr;
}

}  // namespace eng
