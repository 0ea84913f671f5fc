// Widget: a UI rectangle in logical screen pixels, laid out by anchors and offsets in its parent widget.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;
class Scene_Object;

// Layout, as in the familiar anchor model:
//   corner_min = parent.Min + Anchor_Min * parent.Size + Offset_Min
//   corner_max = parent.Min + Anchor_Max * parent.Size + Offset_Max
// where `parent` is the rect of the nearest ancestor object with a Widget, or the whole screen for
// a top widget. The object's local position (x, y) then moves the rect, and its local scale (x, y)
// scales it about its pivot; both carry over to the widgets below, so a popup scaled up from 0
// grows with its contents. Rotation turns only what is drawn (see Drawn_Turn): layout and touches
// keep the upright rect. Objects without a Widget between
// widgets are transparent to layout, so give every UI object a Widget (a plain Widget draws
// nothing). One Widget per object: Picture, Text_Label and Scroll_View are Widgets themselves.
class Widget : public Component {
    ENG_COMPONENT(Widget)
public:
    Vec2 Anchor_Min{0.5f};
    Vec2 Anchor_Max{0.5f};
    Vec2 Offset_Min{-50.0f};
    Vec2 Offset_Max{50.0f};
    Vec2 Pivot{0.5f};  // normalized point of the rect that position and scale work about
    // Whether touches can hit this widget. False lets them through to what lies below.
    bool Raycast_Target = true;

    // The rect on the logical screen, through every ancestor widget. Computed on each call (a walk
    // up the tree); to lay out a whole tree, pass Layout_Space down instead (see below).
    Rect Screen_Rect() const { return Space().Screen_Bounds(); }
    bool Contains_Screen_Point(Vec2 p) const { return Screen_Rect().Contains(p); }
    // The screen point of the pivot. (To press a widget from a script, use Screen_Rect().Center():
    // a pivot on a corner lies on the rect's edge.)
    Vec2 Pivot_Screen_Point() const { return Screen_Rect().Point_At(Pivot); }

    // Fills the parent rect (the whole screen for a top widget): anchors 0..1, offsets 0.
    void Stretch_Full();
    // Anchors both corners at `anchor` and sizes the rect to `size`, with the pivot on the anchor
    // point moved by `offset`.
    void Set_Fixed(Vec2 anchor, Vec2 size, Vec2 offset = Vec2(0.0f));
    // Moves the rect (offsets only, size kept) so that its pivot lands on `screen_point`.
    void Move_Pivot_To(Vec2 screen_point);
    // Moves the rect (offsets only) by `screen_delta` on the screen, whatever the scale above it.
    void Move_On_Screen(Vec2 screen_delta);

    // The Canvas whose tree holds this widget (the nearest Canvas on this object or an ancestor).
    Canvas* Owning_Canvas() const;

    // Where a widget's children lay out: the widget's own rect (`Bounds`, before its move and
    // scale) and the scale-and-move map that takes those coordinates to the screen. The whole
    // screen with the identity map is the space of top widgets.
    struct Layout_Space {
        Rect Bounds = Rect::Screen();
        Vec2 Scale{1.0f};
        Vec2 Move{0.0f};
        Vec2 To_Screen(Vec2 p) const { return p * Scale + Move; }
        // Bounds on the screen, Min kept at the bottom left even under a mirroring scale.
        Rect Screen_Bounds() const;
    };
    // This widget laid out in its parent's space `parent`: its own space. A walk down the tree
    // that passes spaces along lays every widget out once.
    Layout_Space Space_In(const Layout_Space& parent) const;
    // This widget's own space, through every ancestor widget.
    Layout_Space Space() const;
    // The space the widget on `object` lays out in: the nearest ancestor widget's, or the screen.
    static Layout_Space Parent_Space(const Scene_Object& object);

    // A map of the screen onto itself: p -> Linear * p + Offset.
    struct Screen_Map {
        glm::mat2 Linear{1.0f};
        Vec2 Offset{0.0f};
        Vec2 Apply(Vec2 p) const { return Linear * p + Offset; }
        bool Is_Identity() const { return Linear == glm::mat2(1.0f) && Offset == Vec2(0.0f); }
    };
    // How the widget's rect is turned when drawn: its own rotation and that of every ancestor
    // widget, each about that widget's pivot, innermost first. A rotation about z tilts the
    // drawing; one about x or y foreshortens it (a flip about y narrows it to a line and back).
    // Identity when nothing on the way is rotated.
    Screen_Map Drawn_Turn() const;
};

}  // namespace eng
