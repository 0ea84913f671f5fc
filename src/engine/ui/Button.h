// Button: calls its bound operations when a click completes on its object's widget.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Operation_Call.h"
#include "engine/ui/Pointer_Handler.h"

namespace eng {

// A Button sits next to a Widget (usually a Picture) on the same object, which is what touches
// hit; without a Widget it can only be clicked by code. A click is a press and a release on this
// button by the same pointer, both while it can be clicked (see Can_Click). A release elsewhere,
// or a drag taken over by an enclosing Scroll_View, clicks nothing.
class Button : public Component, public Pointer_Handler {
    ENG_COMPONENT(Button)
public:
    Event On_Click;
    bool Interactable = true;

    // Active and enabled, Interactable, and every Canvas_Group above interactable.
    bool Can_Click() const;
    // Invokes On_Click if Can_Click() (a player could not press it otherwise); the headless
    // runner's "press" and code use it. Returns nothing so scenes may bind it as an operation.
    void Click();
    // Between an accepted press and its release (for a pressed look).
    bool Is_Pressed() const { return pressed_; }

    void On_Pointer_Down(const Pointer_Event& e) override;
    void On_Pointer_Up(const Pointer_Event& e) override;
    void On_Pointer_Click(const Pointer_Event& e) override;

private:
    bool pressed_ = false;
    bool click_armed_ = false;  // released after an accepted press; a click may follow
};

}  // namespace eng
