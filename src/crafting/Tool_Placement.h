// Tool_Placement: where the hand-held tools go — under the pointer on the work plane, or onto a pose marker.
#pragma once

#include "engine/scene/Transform_Math.h"

namespace eng {
class Scene_Object;
}

namespace neon {

// Puts `tool`'s origin on the world plane z = 0 under screen point `pos`, seen from the main
// camera (at the depth of the camera's distance to that plane). Logs and leaves the tool where it
// is when there is no main camera; returns whether it moved.
bool Place_Under_Pointer(eng::Scene_Object& tool, eng::Vec2 pos);

// Gives `node` the world position and rotation of `marker`; nothing if either is missing.
void Take_Pose(eng::Scene_Object* node, const eng::Scene_Object* marker);

}  // namespace neon
