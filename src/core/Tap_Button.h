// Tap_Button: a UI element that fires its event on the press itself, not on a completed click.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Operation_Call.h"
#include "engine/ui/Pointer_Handler.h"

namespace neon {

class Tap_Button : public eng::Component, public eng::Pointer_Handler {
    ENG_COMPONENT(Tap_Button)
public:
    eng::Event On_Tap;  // wired in the scene

    // Fires once per press, whatever the pointer does afterwards; release and drag are ignored.
    void On_Pointer_Down(const eng::Pointer_Event& e) override;
};

}  // namespace neon
