// Tutorial_Pointer: keeps a hint widget (a pointing hand) on the screen point of a workshop object, so the hand
// points at the tool wherever the camera shows it.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"

namespace eng {
class Widget;
}

namespace neon {

// Sits on a hint's root. Each frame the pointer widget's pivot goes to the screen point of the
// first target that is shown (the tool in use among a group's tools), moved by Offset (screen
// pixels; an animator may move it to show a gesture). Without a shown target it stays put.
class Tutorial_Pointer : public eng::Component {
    ENG_COMPONENT(Tutorial_Pointer)
public:
    std::vector<eng::Ref<eng::Scene_Object>> Targets;
    eng::Vec2 Offset{0.0f};
    eng::Ref<eng::Widget> Pointer;  // the hand; null moves this object's own widget

    void Late_Update() override;
    // Moves the widget now; false if no target is shown or there is no camera.
    bool Follow();
};

}  // namespace neon
