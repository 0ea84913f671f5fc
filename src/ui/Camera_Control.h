// Camera_Control: the camera's placements (home, game) and the glow view of a finished sign.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Camera_Control : public eng::Component {
    ENG_COMPONENT(Camera_Control)
public:
    eng::Ref<eng::Scene_Object> Glow_Camera;  // active only during the glow view
    eng::Ref<eng::Scene_Object> Lights;       // the workshop lights, off during the glow view

    // The lit-neon look: glow camera on, lights off, the background's own glow off.
    void Show_Glow_FX();
    void Hide_Glow_FX();
};

}  // namespace neon
