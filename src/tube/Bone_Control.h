// Bone_Control: a per-bone record of a target rotation and position, kept for level tools; no behaviour.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform_Math.h"

namespace neon {

class Bone_Control : public eng::Component {
    ENG_COMPONENT(Bone_Control)
public:
    float Target_Rotation = 0;        // z angle in degrees
    eng::Vec3 Target_Position{0.0f};  // local position
};

}  // namespace neon
