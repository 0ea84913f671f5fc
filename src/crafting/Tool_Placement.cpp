/*
 * Moves objects in world space, either to a screen point projected through the main camera or to
 * another object's pose.
 */
#include "crafting/Tool_Placement.h"

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

bool Place_Under_Pointer(eng::Scene_Object& tool, eng::Vec2 pos) {
    const eng::Camera* camera = eng::Camera::Main(tool.Get_Engine());
    if (!camera) {
        tool.Get_Engine().Log().Warning(tool.Name() + ": Move_To_Position(): No main camera!");
        return false;
    }
    // A camera at z = -10 gives a depth of 10.
    const float depth = -camera->Object().Position().z;
    const eng::Vec3 world = camera->Screen_To_World(pos, depth);
    // Z is written as exactly 0, so rounding in the projection cannot lift the tool off the plane.
    tool.Set_Position({world.x, world.y, 0.0f});
    return true;
}

void Take_Pose(eng::Scene_Object* node, const eng::Scene_Object* marker) {
    if (!node || !marker)
        return;
    node->Set_Position(marker->Position());
    node->Set_Rotation(marker->Rotation());
}

}  // namespace neon
