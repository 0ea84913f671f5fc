// Pointer_Handler: the interface a component also derives from to receive pointer events on its widget.
#pragma once

#include "engine/platform/Platform.h"

namespace eng {

// The UI event system finds the handler of a press by walking up from the hit widget's object to
// its Canvas, taking the first enabled component that is a Pointer_Handler. Positions and deltas
// are logical screen pixels. All calls happen in the frame's input phase, on the main thread.
class Pointer_Handler {
public:
    virtual ~Pointer_Handler() = default;

    // A pointer went down on this handler's widget (or a widget below it without a handler).
    virtual void On_Pointer_Down(const Pointer_Event& /*e*/) {}
    // The pointer that pressed this handler moved; delivered even when it has left the widget.
    virtual void On_Drag(const Pointer_Event& /*e*/) {}
    // The pointer that pressed this handler was released, wherever it is now. Also sent to a
    // pressed handler whose gesture an ancestor takes over (see Captures_Child_Drags).
    virtual void On_Pointer_Up(const Pointer_Event& /*e*/) {}
    // After On_Pointer_Up, when the release is over this same handler: a completed click.
    virtual void On_Pointer_Click(const Pointer_Event& /*e*/) {}

    // True for handlers such as a scroll view that take over a gesture begun on a handler below
    // them once the pointer moves past the event system's drag threshold: the pressed handler
    // then gets On_Pointer_Up (and no click), and this one gets the remaining drags and the release.
    virtual bool Captures_Child_Drags() const { return false; }
};

}  // namespace eng
