/*
 * Routes pointer events to handler components. A press hit-tests the canvases from front to back,
 * climbs from the hit widget to a handler and opens a gesture; later drags and releases find that
 * gesture by pointer id. Handlers may destroy objects or change the gesture list while they run,
 * so gestures hold Refs, Live is asked before each event after the press, and a Gesture pointer
 * must not be used across a handler call without a new lookup.
 */
#include "engine/ui/UI_Event_System.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Canvas_Group.h"
#include "engine/ui/Widget.h"

namespace eng {

UI_Event_System::UI_Event_System(Engine& engine) : engine_(engine) { engine_.Set_Input_System(this); }

UI_Event_System::~UI_Event_System() { engine_.Set_Input_System(nullptr); }

void UI_Event_System::Register_Canvas(Canvas& canvas) {
    // A nonzero number marks a canvas that is already listed, so a repeated call neither
    // duplicates it nor changes its place among canvases of equal Sort_Order.
    if (canvas.registration_ != 0)
        return;
    canvas.registration_ = next_registration_++;
    // This is the one place where the list shrinks, so Sorted_Canvases still has to skip refs that
    // have become null since the last registration.
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), nullptr), canvases_.end());
    canvases_.push_back(&canvas);
}

std::vector<Canvas*> UI_Event_System::Sorted_Canvases() const {
    std::vector<Canvas*> out;
    for (const auto& ref : canvases_)
        if (Canvas* c = ref.Get(); c && c->Is_Active_And_Enabled())
            out.push_back(c);
    // Registration numbers are unique, so canvases with equal Sort_Order still have one definite
    // order although std::sort is not stable; the later one ends up in front.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->Sort_Order != b->Sort_Order ? a->Sort_Order < b->Sort_Order
                                              : a->Registration() < b->Registration();
    });
    return out;
}

namespace {

bool Group_Passes_Touches(const Scene_Object& o) {
    for (size_t i = 0; i < o.Component_Count(); ++i) {
        auto* g = dynamic_cast<Canvas_Group*>(&o.Component_At(i));
        if (g && g->Enabled() && !g->Blocks_Raycasts)
            return true;
    }
    return false;
}

// The top-most hit in `o`'s subtree: the reverse of draw order, so later siblings and children
// (drawn over their parent) are tried before the object itself. `space` is what `o` lays out in.
Widget* Hit_In(const Scene_Object& o, const Canvas& root, Vec2 p, const Widget::Layout_Space& space) {
    if (!o.Active_In_Hierarchy())
        return nullptr;
    // The root is exempt from both checks: it carries the Canvas being searched, and its groups
    // are left to Raycasts_Allowed in Hit_Test.
    if (&o != &root.Object()) {
        if (o.Get_Component<Canvas>())
            return nullptr;  // hit-tested as its own tree
        if (Group_Passes_Touches(o))
            return nullptr;
    }
    Widget* w = o.Get_Component<Widget>();
    // Handing the space down spares each widget its own climb through Parent_Space. An object
    // without a widget passes its parent's space on unchanged, and a disabled widget still lays
    // out its children. Children are tried before any bounds check on this widget, so a child that
    // sticks out of its parent can be hit there.
    const Widget::Layout_Space inner = w ? w->Space_In(space) : space;
    const auto& children = o.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Widget* hit = Hit_In(**it, root, p, inner))
            return hit;
    return w && w->Enabled() && w->Raycast_Target && inner.Screen_Bounds().Contains(p) ? w : nullptr;
}

Pointer_Handler* As_Handler(Component* c) { return c ? dynamic_cast<Pointer_Handler*>(c) : nullptr; }

// The first enabled handler component on `from` or its ancestors, up to and including `stop`.
Component* Find_Handler(Scene_Object* from, const Scene_Object* stop, bool (*accept)(Pointer_Handler&)) {
    // Components are checked before the comparison with `stop`, so the stop object's own handlers
    // count. With a null `stop` the climb goes on to the top of the hierarchy.
    for (Scene_Object* o = from; o; o = o->Parent()) {
        for (size_t i = 0; i < o->Component_Count(); ++i) {
            Component& c = o->Component_At(i);
            Pointer_Handler* h = As_Handler(&c);
            if (h && c.Enabled() && accept(*h))
                return &c;
        }
        if (o == stop)
            break;
    }
    return nullptr;
}

bool Any_Handler(Pointer_Handler&) { return true; }
bool Drag_Capturer(Pointer_Handler& h) { return h.Captures_Child_Drags(); }

// The handler that may receive events now: alive, active and enabled.
Pointer_Handler* Live(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c && c->Is_Active_And_Enabled() ? As_Handler(c) : nullptr;
}

}  // namespace

Widget* UI_Event_System::Hit_Test(Vec2 point) const {
    const std::vector<Canvas*> sorted = Sorted_Canvases();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        const Canvas& canvas = **it;
        // Skips just this canvas; the ones behind it can still take the touch.
        if (!Canvas_Group::Raycasts_Allowed(canvas.Object()))
            continue;
        if (Widget* w = Hit_In(canvas.Object(), canvas, point, Widget::Parent_Space(canvas.Object())))
            return w;
    }
    return nullptr;
}

Component* UI_Event_System::Handler_At(Vec2 point) const {
    Widget* hit = Hit_Test(point);
    if (!hit)
        return nullptr;
    const Canvas* canvas = hit->Owning_Canvas();
    return Find_Handler(&hit->Object(), canvas ? &canvas->Object() : nullptr, Any_Handler);
}

Component* UI_Event_System::Pressed_Handler(int pointer_id) const {
    for (const Gesture& g : gestures_)
        if (g.Pointer_Id == pointer_id)
            return g.Handler.Get();
    return nullptr;
}

void UI_Event_System::Dispatch(const std::vector<Pointer_Event>& events) {
    for (const Pointer_Event& e : events) {
        switch (e.Type) {
            case Pointer_Event::Kind::Down: On_Down(e); break;
            case Pointer_Event::Kind::Drag: On_Drag(e); break;
            case Pointer_Event::Kind::Up: On_Up(e); break;
        }
    }
}

UI_Event_System::Gesture* UI_Event_System::Find(int pointer_id) {
    for (Gesture& g : gestures_)
        if (g.Pointer_Id == pointer_id)
            return &g;
    return nullptr;
}

void UI_Event_System::Close(int pointer_id) {
    gestures_.erase(std::remove_if(gestures_.begin(), gestures_.end(),
                                   [&](const Gesture& g) { return g.Pointer_Id == pointer_id; }),
                    gestures_.end());
}

void UI_Event_System::On_Down(const Pointer_Event& e) {
    // Done before the hit test, so that a press on nothing also ends the pointer's old gesture.
    Close(e.Pointer_Id);
    Widget* hit = Hit_Test(e.Position);
    if (!hit)
        return;
    const Canvas* canvas = hit->Owning_Canvas();
    Component* handler = Find_Handler(&hit->Object(), canvas ? &canvas->Object() : nullptr, Any_Handler);
    if (!handler)
        return;
    // Recorded before the handler is called, so Pressed_Handler already gives the right answer
    // inside On_Pointer_Down.
    gestures_.push_back(
        {e.Pointer_Id, handler, canvas ? Ref<Scene_Object>(&canvas->Object()) : nullptr, e.Position, false});
    // The handler may open another gesture or destroy things; it is called last.
    As_Handler(handler)->On_Pointer_Down(e);
}

void UI_Event_System::On_Drag(const Pointer_Event& e) {
    Gesture* g = Find(e.Pointer_Id);
    if (!g)
        return;
    // Distance is measured from the press, not summed along the path, and Moved_Far is set whether
    // or not a capturer is found, so the choice is made once per gesture.
    if (!g->Moved_Far && glm::length(e.Position - g->Press_Position) >= Drag_Threshold) {
        g->Moved_Far = true;
        Component* pressed = g->Handler.Get();
        Component* capturer = nullptr;
        // A handler that captures drags itself keeps the gesture. Otherwise the search starts at
        // the parent object, so a capturer beside the pressed handler on the same object is not
        // considered.
        if (pressed && !As_Handler(pressed)->Captures_Child_Drags() && pressed->Object().Parent() &&
            g->Canvas_Object)
            capturer = Find_Handler(pressed->Object().Parent(), g->Canvas_Object.Get(), Drag_Capturer);
        if (capturer) {
            // Both fields are written before the old handler is released, because that call may
            // reallocate the list and leave `g` dangling.
            g->Captured = true;
            g->Handler = capturer;
            if (Pointer_Handler* old = Live(pressed)) {
                // The old handler gets a release without movement, and no click follows: On_Up
                // sees Captured and skips it.
                Pointer_Event up = e;
                up.Type = Pointer_Event::Kind::Up;
                up.Delta = Vec2(0.0f);
                old->On_Pointer_Up(up);
            }
            g = Find(e.Pointer_Id);  // the release may have changed the gesture list
            if (!g)
                return;
        }
    }
    // The drag that crosses the threshold goes whole to the new handler; none of its Delta is held
    // back.
    if (Pointer_Handler* h = Live(g->Handler))
        h->On_Drag(e);
}

void UI_Event_System::On_Up(const Pointer_Event& e) {
    Gesture* g = Find(e.Pointer_Id);
    if (!g)
        return;
    // Copied out because Close erases the gesture `g` points to. Closing before the callbacks also
    // means that a gesture opened by a handler for the same pointer is not erased afterwards.
    const Ref<Component> handler = g->Handler;
    const bool captured = g->Captured;
    Close(e.Pointer_Id);
    // Whether the finger lifts over the same handler is decided before the release changes anything.
    const bool over = !captured && handler && Handler_At(e.Position) == handler.Get();
    if (Pointer_Handler* h = Live(handler))
        h->On_Pointer_Up(e);
    // Live is asked again because On_Pointer_Up may have destroyed, hidden or disabled the
    // handler.
    if (over)
        if (Pointer_Handler* h = Live(handler))
            h->On_Pointer_Click(e);
}

}  // namespace eng
