/*
 * Sets a uniform scale that grows linearly with camera distance and field of view. Nothing here
 * follows the camera: after a move or a zoom the old scale stays until Auto_Scale runs again.
 */
#include "ui/Autoscale_On_Camera.h"

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Autoscale_On_Camera::Describe(eng::Field_List<Autoscale_On_Camera>& f) {
    f("Fixed_Size", &Autoscale_On_Camera::Fixed_Size)("Camera", &Autoscale_On_Camera::Camera);
}
ENG_REGISTER_COMPONENT(Autoscale_On_Camera);

void Autoscale_On_Camera::Auto_Scale() {
    // A prefab cannot name the main scene's camera, so an unset one means the main camera.
    const eng::Camera* camera = Camera.Get() ? Camera.Get() : eng::Camera::Main(Get_Engine());
    if (!camera) {
        Get_Engine().Log().Warning(Object().Name() + ": Auto_Scale(): No camera!");
        return;
    }
    const float distance = glm::length(camera->Object().Position() - Object().Position());
    // Field of view 60, distance 10 and Fixed_Size 1 give 60 * 10 * 1e-4 = 0.06.
    const float s = camera->Field_Of_View * distance * Fixed_Size * 1e-4f;
    Object().Set_Local_Scale({s, s, s});
}

}  // namespace neon
