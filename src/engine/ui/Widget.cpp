#include "engine/ui/Widget.h"

#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Canvas.h"

namespace eng {

void Widget::Describe(Field_List<Widget>& f) {
    f("Anchor_Min", &Widget::Anchor_Min);
    f("Anchor_Max", &Widget::Anchor_Max);
    f("Offset_Min", &Widget::Offset_Min);
    f("Offset_Max", &Widget::Offset_Max);
    f("Pivot", &Widget::Pivot);
    f("Raycast_Target", &Widget::Raycast_Target);
}
ENG_REGISTER_COMPONENT(Widget);

namespace {

const Widget* Parent_Widget(const Scene_Object& object) {
    for (const Scene_Object* o = object.Parent(); o; o = o->Parent())
        if (const auto* w = o->Get_Component<Widget>())
            return w;
    return nullptr;
}

}  // namespace

void Widget::Layout(Rect& rect, Screen_Map& parent_to_screen) const {
    Rect parent = Rect::Screen();
    parent_to_screen = Screen_Map{};
    if (const Widget* p = Parent_Widget(Object()))
        p->Content_Space(parent, parent_to_screen);
    rect.Min = parent.Point_At(Anchor_Min) + Offset_Min;
    rect.Max = parent.Point_At(Anchor_Max) + Offset_Max;
}

void Widget::Content_Space(Rect& rect, Screen_Map& content_to_screen) const {
    Screen_Map up;
    Layout(rect, up);
    // The object's own move and scale about the pivot, composed under the map of the parent space.
    const Vec2 pivot = rect.Point_At(Pivot);
    const Vec2 scale(Object().Local_Scale());
    const Vec2 move = pivot - pivot * scale + Vec2(Object().Local_Position());
    content_to_screen.Scale = up.Scale * scale;
    content_to_screen.Move = up.Scale * move + up.Move;
}

Rect Widget::Screen_Rect() const {
    Rect rect;
    Screen_Map map;
    Content_Space(rect, map);
    const Vec2 a = map.Apply(rect.Min);
    const Vec2 b = map.Apply(rect.Max);
    // A negative scale mirrors the rect; keep Min the bottom-left corner.
    return {glm::min(a, b), glm::max(a, b)};
}

void Widget::Stretch_Full() {
    Anchor_Min = Vec2(0.0f);
    Anchor_Max = Vec2(1.0f);
    Offset_Min = Vec2(0.0f);
    Offset_Max = Vec2(0.0f);
}

void Widget::Set_Fixed(Vec2 anchor, Vec2 size, Vec2 offset) {
    Anchor_Min = anchor;
    Anchor_Max = anchor;
    Offset_Min = offset - Pivot * size;
    Offset_Max = Offset_Min + size;
}

void Widget::Move_On_Screen(Vec2 screen_delta) {
    Rect rect;
    Screen_Map up;
    Layout(rect, up);
    Vec2 d(0.0f);
    // Offsets live in the parent's space; a collapsed axis (scale 0) cannot be moved through.
    for (int i = 0; i < 2; ++i)
        if (up.Scale[i] != 0.0f)
            d[i] = screen_delta[i] / up.Scale[i];
    Offset_Min += d;
    Offset_Max += d;
}

void Widget::Move_Pivot_To(Vec2 screen_point) {
    Move_On_Screen(screen_point - Pivot_Screen_Point());
}

Canvas* Widget::Owning_Canvas() const {
    return Object().Get_Component_In_Parent<Canvas>();
}

}  // namespace eng
