// Glow_Effect: asks the backend for the bloom of emissive surfaces while its object is active (the glow
// camera).
#pragma once

#include "engine/scene/Component.h"

namespace eng {

// Put on the glow camera's object: activating that object switches the lit-neon look on, and
// deactivating it switches it off. Emissive light (materials with "_EMISSION") spreads into a halo.
class Glow_Effect final : public Component {
    ENG_COMPONENT(Glow_Effect)
public:
    // Strength of the halo added over the picture, 0 for none.
    float Intensity = 1.6f;
    // Width of the halo as a share of the screen height (0.01 is a tight glow, 0.05 a wide one).
    float Radius = 0.02f;
};

}  // namespace eng
