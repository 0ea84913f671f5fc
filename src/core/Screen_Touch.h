// Screen_Touch: the full-screen touch catcher that forwards every press, drag and release to Input_Control.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Pointer_Handler.h"

namespace neon {

class Screen_Touch : public eng::Component, public eng::Pointer_Handler {
    ENG_COMPONENT(Screen_Touch)
public:
    void On_Pointer_Down(const eng::Pointer_Event& e) override;
    void On_Pointer_Up(const eng::Pointer_Event& e) override;
    void On_Drag(const eng::Pointer_Event& e) override;
};

}  // namespace neon
