// Rotator: turns its object continuously about its own vertical axis (a decorative spinner).
#pragma once

#include "engine/scene/Component.h"

namespace neon {

class Rotator : public eng::Component {
    ENG_COMPONENT(Rotator)
public:
    float RotationSpeed = 70;  // degrees per second about the object's local Y axis

    void Update() override;
};

}  // namespace neon
