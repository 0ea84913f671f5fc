// Autoscale_On_Camera: gives its object a uniform scale that keeps its apparent size the same at any distance.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Camera;
}

namespace neon {

class Autoscale_On_Camera : public eng::Component {
    ENG_COMPONENT(Autoscale_On_Camera)
public:
    float Fixed_Size = 1;          // apparent size factor
    eng::Ref<eng::Camera> Camera;  // whose distance and field of view count; unset: the main camera

    // Scales once, when the object first wakes.
    void Awake() override { Auto_Scale(); }
    // Uniform local scale = field of view (degrees) x distance to the camera x Fixed_Size x 1e-4.
    void Auto_Scale();
};

}  // namespace neon
