// Rotate_Object: spins its object about z at a set speed, keeping the unwrapped angle it has reached.
#pragma once

#include "engine/scene/Component.h"

namespace neon {

class Rotate_Object : public eng::Component {
    ENG_COMPONENT(Rotate_Object)
public:
    float Z_Rot = 0;  // current angle, degrees, not wrapped
    float Speed = 0;  // degrees per second

    // Each frame the angle grows by Speed x frame time and the object's local Euler angles become (0, 0, Z_Rot).
    void Update() override;
};

}  // namespace neon
