// Rigid_Body: marks an object as a physics body; the game moves bodies itself, the world runs no dynamics.
#pragma once

#include "engine/scene/Component.h"

namespace eng {

// The world integrates nothing and resolves no solid contacts: triggers report contacts and rays
// hit volumes whether or not a body is present. The body records how the game treats the object
// (a kinematic body is one the game places by hand), for scene data and for code that asks.
class Rigid_Body final : public Component {
    ENG_COMPONENT(Rigid_Body)
public:
    bool Is_Kinematic = false;
};

}  // namespace eng
