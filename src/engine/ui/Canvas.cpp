/*
 * Registers a canvas for input when it wakes and lists the widgets of its tree. Both collectors
 * run the same Walk and differ in what their `emit` stores, so drawing order and placed rects
 * cannot drift apart. They append to `out` without clearing it.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/ui/UI_Event_System.h"
#include "engine/ui/Widget.h"

namespace eng {

void Canvas::Describe(Field_List<Canvas>& f) { f("Sort_Order", &Canvas::Sort_Order); }
ENG_REGISTER_COMPONENT(Canvas);

void Canvas::Awake() { Get_Engine().Extension<UI_Event_System>().Register_Canvas(*this); }

namespace {

// Depth first in draw order; `space` is what the widgets of `o` lay out in.
template <class Emit>
void Walk(const Scene_Object& o, const Canvas& root, const Widget::Layout_Space& space, Emit& emit) {
    if (!o.Active_In_Hierarchy())
        return;
    // The root itself carries a Canvas, so it must be let through or the walk would end at once.
    if (const auto* c = o.Get_Component<Canvas>(); c && c != &root)
        return;  // its own tree
    Widget::Layout_Space inner = space;
    if (Widget* w = o.Get_Component<Widget>()) {
        // The space is taken before the Enabled() test: a disabled widget is not emitted but still
        // places its children.
        inner = w->Space_In(space);
        if (w->Enabled())
            emit(*w, inner);
    }
    for (const auto& child : o.Children()) Walk(*child, root, inner, emit);
}

}  // namespace

void Canvas::Collect_Widgets(std::vector<Widget*>& out) const {
    auto emit = [&](Widget& w, const Widget::Layout_Space&) { out.push_back(&w); };
    Walk(Object(), *this, Widget::Parent_Space(Object()), emit);
}

void Canvas::Collect_Placed_Widgets(std::vector<Placed_Widget>& out) const {
    auto emit = [&](Widget& w, const Widget::Layout_Space& space) {
        out.push_back({&w, space.Screen_Bounds()});
    };
    Walk(Object(), *this, Widget::Parent_Space(Object()), emit);
}

}  // namespace eng
