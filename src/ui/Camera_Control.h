// Camera_Control: the camera's placements (home, game) and the glow view of a finished sign.
#pragma once

#include "engine/scene/Component.h"

namespace neon {

// Registered in Orv at start-up; its operations arrive with the presentation work.
class Camera_Control : public eng::Component {
    ENG_COMPONENT(Camera_Control)
};

}  // namespace neon
