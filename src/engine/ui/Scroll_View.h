// Scroll_View: a horizontal strip that moves its content widget sideways when dragged.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Pointer_Handler.h"
#include "engine/ui/Widget.h"

namespace eng {

// The view's own rect is the viewport. `Content` is a widget (usually a child, wider than the
// viewport) that is moved by its offsets: at Scroll_Position 0 its left edge lies on the
// viewport's left edge, at 1 its right edge on the viewport's right edge. Content no wider than
// the viewport stays at the left edge. Dragging moves the content with the finger, clamped to
// the ends (no inertia). A drag that starts on a button inside the view scrolls and does not click.
class Scroll_View : public Widget, public Pointer_Handler {
    ENG_COMPONENT(Scroll_View)
public:
    Ref<Scene_Object> Content;
    float Scroll_Position = 0.0f;  // 0..1, left to right; written directly it applies in Late_Update

    // Sets the position (clamped to 0..1) and moves the content at once.
    void Set_Scroll_Position(float position);
    // How far the content can move, in screen pixels (0 when it fits the viewport).
    float Scroll_Range() const;

    void Late_Update() override;
    void On_Drag(const Pointer_Event& e) override;
    bool Captures_Child_Drags() const override { return true; }

private:
    // Moves the content's offsets so its left edge matches Scroll_Position.
    void Apply();
};

}  // namespace eng
