// Canvas: the root of a UI tree; only widgets below an active Canvas are drawn and hit by touches.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace eng {

class Widget;

// A Canvas registers itself with the engine's UI_Event_System when it wakes. Canvases with a higher
// Sort_Order draw on top and are hit first; equal orders keep the order in which they woke, later
// on top. A Canvas inside another Canvas's tree is a tree of its own with its own Sort_Order; the
// outer canvas skips it. The Canvas's object may carry a Widget (usually stretched full); if it
// does not, its top widgets are laid out in the whole screen.
class Canvas : public Component {
    ENG_COMPONENT(Canvas)
public:
    int Sort_Order = 0;

    void Awake() override;

    // The active, enabled widgets of this tree in draw order (back to front): depth first,
    // parents before children, siblings in order. Nested canvases are left out.
    void Collect_Widgets(std::vector<Widget*>& out) const;
    // The same with each widget's screen rect, laid out in one walk down the tree (for drawing).
    struct Placed_Widget {
        Widget* Item = nullptr;
        Rect Screen_Rect;
    };
    void Collect_Placed_Widgets(std::vector<Placed_Widget>& out) const;
    // Awake order, for ties of Sort_Order (set by the event system).
    uint64_t Registration() const { return registration_; }

private:
    friend class UI_Event_System;
    uint64_t registration_ = 0;
};

}  // namespace eng
