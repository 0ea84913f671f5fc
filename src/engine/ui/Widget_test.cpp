#include "engine/ui/Widget.h"

#include "engine/ui/UI_Test_Fixture.h"

namespace eng::test {

using Widget_Test = UI_Test_Fixture;

namespace {

void Expect_Rect(const Rect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.Min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.Min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.Max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.Max.y, max.y, 1e-3f);
}

TEST_F(Widget_Test, AnchorsAndOffsetsLayOutThroughParents) {
    Scene_Object& canvas = Make_Canvas("canvas");
    Widget& full = canvas.Add_Component<Widget>();
    full.Stretch_Full();
    Expect_Rect(full.Screen_Rect(), {0, 0}, {1080, 1920});

    // A 200 x 100 bar hanging from the top-right corner, 20 px in from both edges.
    Widget& bar = engine.Create_Object("bar", &canvas).Add_Component<Widget>();
    bar.Pivot = {1, 1};
    bar.Set_Fixed({1, 1}, {200, 100}, {-20, -20});
    Expect_Rect(bar.Screen_Rect(), {860, 1800}, {1060, 1900});

    // Stretched inside the bar with a 10 px inset, then the right half of that.
    Widget& inset = engine.Create_Object("inset", &bar.Object()).Add_Component<Widget>();
    inset.Stretch_Full();
    inset.Offset_Min = {10, 10};
    inset.Offset_Max = {-10, -10};
    Expect_Rect(inset.Screen_Rect(), {870, 1810}, {1050, 1890});
    Widget& half = engine.Create_Object("half", &inset.Object()).Add_Component<Widget>();
    half.Anchor_Min = {0.5f, 0};
    half.Anchor_Max = {1, 1};
    half.Offset_Min = half.Offset_Max = Vec2(0.0f);
    Expect_Rect(half.Screen_Rect(), {960, 1810}, {1050, 1890});

    // An object without a widget in between is transparent to layout.
    Scene_Object& plain = engine.Create_Object("plain", &inset.Object());
    Widget& below = engine.Create_Object("below", &plain).Add_Component<Widget>();
    below.Stretch_Full();
    Expect_Rect(below.Screen_Rect(), {870, 1810}, {1050, 1890});
    EXPECT_EQ(below.Owning_Canvas(), canvas.Get_Component<Canvas>());
}

TEST_F(Widget_Test, PositionAndScaleCarryToChildren) {
    Scene_Object& canvas = Make_Canvas("canvas");
    Widget& popup = Make_Widget("popup", canvas, {100, 100}, {500, 300});  // centre (300, 200)
    Widget& child = engine.Create_Object("child", &popup.Object()).Add_Component<Widget>();
    child.Stretch_Full();
    child.Offset_Max = {-200, 0};  // left half

    popup.Object().Set_Local_Scale({0.5f, 0.5f, 1});
    Expect_Rect(popup.Screen_Rect(), {200, 150}, {400, 250});
    Expect_Rect(child.Screen_Rect(), {200, 150}, {300, 250});

    popup.Object().Set_Local_Position({50, -50, 0});
    Expect_Rect(child.Screen_Rect(), {250, 100}, {350, 200});

    // Placing by screen point works through the scaled parent.
    child.Move_Pivot_To({600, 600});
    const Rect r = child.Screen_Rect();
    EXPECT_NEAR(r.Center().x, 600, 1e-3f);
    EXPECT_NEAR(r.Center().y, 600, 1e-3f);
    EXPECT_NEAR(r.Size().x, 100, 1e-3f);
}

TEST_F(Widget_Test, RotationTurnsTheDrawingAboutEachPivotButNotTheLayout) {
    Scene_Object& canvas = Make_Canvas("canvas");
    Widget& panel = Make_Widget("panel", canvas, {100, 100}, {500, 300});  // pivot (300, 200)
    Widget& label = engine.Create_Object("label", &panel.Object()).Add_Component<Widget>();
    label.Set_Fixed({1, 1}, {100, 50});  // centred on the panel's top-right corner (500, 300)
    EXPECT_TRUE(label.Drawn_Turn().Is_Identity());

    // A quarter turn of the panel swings the label's corner about the panel's pivot.
    panel.Object().Set_Local_Euler_Angles({0, 0, 90});
    const Widget::Screen_Map turned = label.Drawn_Turn();
    const Vec2 corner = turned.Apply({500, 300});
    EXPECT_NEAR(corner.x, 200, 1e-3f);
    EXPECT_NEAR(corner.y, 400, 1e-3f);
    Expect_Rect(label.Screen_Rect(), {450, 275}, {550, 325});  // layout and touches stay upright

    // The label's own tilt comes first, about its own pivot, which then goes where the panel takes it.
    label.Object().Set_Local_Euler_Angles({0, 0, -90});
    const Widget::Screen_Map both = label.Drawn_Turn();
    const Vec2 right_edge = both.Apply({550, 300});
    // The turns cancel: the edge is again 50 px right of the label's centre, now at (200, 400).
    EXPECT_NEAR(right_edge.x, 250, 1e-3f);
    EXPECT_NEAR(right_edge.y, 400, 1e-3f);

    // Half a turn about y mirrors a flat widget about its pivot's vertical line.
    panel.Object().Set_Local_Euler_Angles({0, 0, 0});
    label.Object().Set_Local_Euler_Angles({0, 180, 0});
    const Vec2 flipped = label.Drawn_Turn().Apply({550, 310});
    EXPECT_NEAR(flipped.x, 450, 1e-3f);
    EXPECT_NEAR(flipped.y, 310, 1e-3f);
}

}  // namespace
}  // namespace eng::test
