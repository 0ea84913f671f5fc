/*
 * Turns horizontal drags into a position between 0 and 1 and places the content widget from it.
 * Direct calls, drags and the late update each end in Apply, which compares where the content lies
 * with where it belongs and moves it by the difference. A repeated call therefore adds no further
 * movement, and a resized view or content is put right by the next late update.
 */
#include "engine/ui/Scroll_View.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Field_Traits.h"

namespace eng {

void Scroll_View::Describe(Field_List<Scroll_View>& f) {
    f.Include_Base<Widget>();
    f("Content", &Scroll_View::Content);
    f("Scroll_Position", &Scroll_View::Scroll_Position);
}
ENG_REGISTER_COMPONENT(Scroll_View);

namespace {

Widget* Content_Widget(const Ref<Scene_Object>& content) {
    Scene_Object* o = content.Get();
    return o ? o->Get_Component<Widget>() : nullptr;
}

}  // namespace

float Scroll_View::Scroll_Range() const {
    const Widget* content = Content_Widget(Content);
    if (!content)
        return 0.0f;
    return std::max(0.0f, content->Screen_Rect().Size().x - Screen_Rect().Size().x);
}

void Scroll_View::Set_Scroll_Position(float position) {
    Scroll_Position = position;
    Apply();
}

void Scroll_View::Apply() {
    Scroll_Position = std::clamp(Scroll_Position, 0.0f, 1.0f);
    Widget* content = Content_Widget(Content);
    if (!content)
        return;
    const Rect view = Screen_Rect();
    const Rect rect = content->Screen_Rect();
    const float range = std::max(0.0f, rect.Size().x - view.Size().x);
    // With the view at 100..500 and content 1000 wide, range is 600; at position 0.5 the left edge
    // belongs at 100 - 300 = -200, so content still at 100 gets dx = -300.
    const float dx = view.Min.x - Scroll_Position * range - rect.Min.x;
    // Skip float noise so an idle view leaves its content's offsets untouched.
    if (std::fabs(dx) > 1e-3f)
        content->Move_On_Screen(Vec2(dx, 0.0f));
}

void Scroll_View::Late_Update() { Apply(); }

void Scroll_View::On_Drag(const Pointer_Event& e) {
    // Pixels become a share of the range: a drag of -300 over 600 adds 0.5. Apply clamps any
    // overshoot.
    const float range = Scroll_Range();
    // Content moves with the finger: dragging left reveals what lies to the right.
    if (range > 0.0f)
        Scroll_Position -= e.Delta.x / range;
    Apply();
}

}  // namespace eng
