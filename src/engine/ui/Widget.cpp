/*
 * Works out widget rectangles from anchors, offsets and the object's own move and scale, and turns
 * screen distances back into offsets. Space climbs to the nearest ancestor widget and repeats from
 * there, while Space_In does a single step from a space the caller already has. No result is
 * stored, so a changed field shows in the next query. Rotation stays out of the layout and is
 * gathered separately by Drawn_Turn.
 */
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

// Ancestors without a Widget are passed over, so their own position and scale have no effect on
// the layout.
Widget::Layout_Space Widget::Parent_Space(const Scene_Object& object) {
    for (const Scene_Object* o = object.Parent(); o; o = o->Parent())
        if (const auto* w = o->Get_Component<Widget>())
            return w->Space();
    return Layout_Space{};
}

Widget::Layout_Space Widget::Space() const { return Space_In(Parent_Space(Object())); }

Widget::Layout_Space Widget::Space_In(const Layout_Space& parent) const {
    Layout_Space own;
    own.Bounds.Min = parent.Bounds.Point_At(Anchor_Min) + Offset_Min;
    own.Bounds.Max = parent.Bounds.Point_At(Anchor_Max) + Offset_Max;
    // The object's own move and scale about the pivot, composed under the parent's map.
    const Vec2 pivot = own.Bounds.Point_At(Pivot);
    const Vec2 scale(Object().Local_Scale());
    // Keeps the pivot fixed under scaling: with pivot 50 and scale 2 the move is -50, so 50 stays
    // at 50 and 40 goes to 30. Local_Position is then added unscaled.
    const Vec2 move = pivot - pivot * scale + Vec2(Object().Local_Position());
    own.Scale = parent.Scale * scale;
    own.Move = parent.Scale * move + parent.Move;
    return own;
}

Rect Widget::Layout_Space::Screen_Bounds() const {
    const Vec2 a = To_Screen(Bounds.Min);
    const Vec2 b = To_Screen(Bounds.Max);
    // A negative scale swaps the corners; min and max put them back in order.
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
    // Puts the pivot at anchor + offset: size 200, pivot 0.5 and offset 10 give -90 and 110. Pivot
    // is read now, so set it before calling.
    Offset_Min = offset - Pivot * size;
    Offset_Max = Offset_Min + size;
}

void Widget::Move_On_Screen(Vec2 screen_delta) {
    const Layout_Space parent = Parent_Space(Object());
    Vec2 d(0.0f);
    // Offsets live in the parent's space; a collapsed axis (scale 0) cannot be moved through.
    for (int i = 0; i < 2; ++i)
        if (parent.Scale[i] != 0.0f)
            d[i] = screen_delta[i] / parent.Scale[i];
    // Equal shifts keep the size. Under a parent scale of 2, a 10 px move changes both offsets by
    // 5.
    Offset_Min += d;
    Offset_Max += d;
}

void Widget::Move_Pivot_To(Vec2 screen_point) { Move_On_Screen(screen_point - Pivot_Screen_Point()); }

Widget::Screen_Map Widget::Drawn_Turn() const {
    Screen_Map map;
    for (const Scene_Object* o = &Object(); o; o = o->Parent()) {
        const Widget* w = o == &Object() ? this : o->Get_Component<Widget>();
        if (!w || o->Local_Rotation() == Quat(1.0f, 0.0f, 0.0f, 0.0f))
            continue;
        // Seen from the screen, the rotation's effect on the x-y plane is the top-left of its matrix.
        const glm::mat2 turn(glm::mat3_cast(o->Local_Rotation()));
        const Vec2 pivot = w->Pivot_Screen_Point();
        // Multiplied from the left, so the turns of inner objects apply before those of their
        // ancestors, each about its own pivot.
        map.Linear = turn * map.Linear;
        map.Offset = turn * (map.Offset - pivot) + pivot;
    }
    return map;
}

Canvas* Widget::Owning_Canvas() const { return Object().Get_Component_In_Parent<Canvas>(); }

}  // namespace eng
