// Widget: a rectangle of the UI in logical screen pixels, laid out by anchors and offsets in its parent
// widget.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;

// Layout, as in the familiar anchor model:
//   corner_min = parent.Min + Anchor_Min * parent.Size + Offset_Min
//   corner_max = parent.Min + Anchor_Max * parent.Size + Offset_Max
// where `parent` is the rect of the nearest ancestor object with a Widget, or the whole screen for
// a top widget. The object's local position (x, y) then moves the rect, and its local scale (x, y)
// scales it about its pivot; both carry over to the widgets below, so a popup scaled up from 0
// grows with its contents. Rotation is not applied to UI rects. Objects without a Widget between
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

    // The rect on the logical screen, through every ancestor widget. Computed on each call.
    Rect Screen_Rect() const;
    bool Contains_Screen_Point(Vec2 p) const { return Screen_Rect().Contains(p); }
    // The screen point of the pivot (where a script's "touch" presses a widget).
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

    // A 2D scale-and-move map from a widget's local layout space to the screen.
    struct Screen_Map {
        Vec2 Scale{1.0f};
        Vec2 Move{0.0f};
        Vec2 Apply(Vec2 p) const { return p * Scale + Move; }
    };

private:
    // This widget's rect in its parent's layout space, and the map of that space to the screen.
    void Layout(Rect& rect, Screen_Map& parent_to_screen) const;
    // This widget's rect as above, and the map of the space its children lay out in to the screen.
    void Content_Space(Rect& rect, Screen_Map& content_to_screen) const;
};

}  // namespace eng
