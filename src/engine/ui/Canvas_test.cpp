/*
 * Checks which widgets a canvas collects, in what order and with which rects, on a tree holding a
 * scaled panel, an inactive object, a disabled widget and a nested canvas. The rects from the
 * single walk must equal those each widget works out by itself.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/UI_Test_Fixture.h"

namespace eng::test {

using Canvas_Test = UI_Test_Fixture;

namespace {

TEST_F(Canvas_Test, WidgetsComeInDrawOrderWithTheirScreenRects) {
    Scene_Object& root = Make_Canvas("root", 0);
    Widget& panel = Make_Widget("panel", root, {100, 100}, {500, 500});
    // The scale reaches the children: the 50 x 50 icon below measures 100 x 100 on screen.
    panel.Object().Set_Local_Scale({2, 2, 1});
    Widget& icon = Make_Widget("icon", panel.Object(), {0, 0}, {50, 50});
    Make_Widget("hidden", panel.Object(), {0, 0}, {10, 10}).Object().Set_Active(false);
    Make_Widget("off", root, {0, 0}, {10, 10}).Set_Enabled(false);
    Scene_Object& nested = Make_Canvas("nested", 5);
    // Once below the panel, the nested canvas is skipped by the outer walk, and its popup with it.
    nested.Set_Parent(&panel.Object());
    Make_Widget("popup", nested, {0, 0}, {10, 10});
    Make_Widget("last", root, {0, 0}, {10, 10});

    std::vector<Canvas::Placed_Widget> placed;
    root.Get_Component<Canvas>()->Collect_Placed_Widgets(placed);
    std::vector<std::string> names;
    for (const auto& p : placed) {
        names.push_back(p.Item->Object().Name());
        EXPECT_EQ(p.Screen_Rect.Min, p.Item->Screen_Rect().Min) << names.back();
        EXPECT_EQ(p.Screen_Rect.Max, p.Item->Screen_Rect().Max) << names.back();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"panel", "icon", "last"}));
    EXPECT_EQ(icon.Screen_Rect().Size(), Vec2(100, 100));

    // The nested canvas sorts on its own, above its parent tree.
    const auto sorted = ui.Sorted_Canvases();
    ASSERT_EQ(sorted.size(), 2u);
    // The back of the list is the topmost canvas: order 5 comes after order 0.
    EXPECT_EQ(&sorted.back()->Object(), &nested);
}

}  // namespace
}  // namespace eng::test
