#include "engine/ui/Scroll_View.h"

#include "engine/ui/Button.h"
#include "engine/ui/UI_Test_Fixture.h"

namespace eng::test {

namespace {

// A 400 px wide viewport over a 1000 px strip of five 200 px item buttons.
struct Scroll_View_Test : UI_Test_Fixture {
    Scene_Object& canvas = Make_Canvas("canvas");
    Scroll_View& view = Make_Widget<Scroll_View>("view", canvas, {100, 100}, {500, 300});
    Widget& strip = Make_Widget("strip", view.Object(), {0, 0}, {1000, 200});
    Button& first = Make_Widget("item0", strip.Object(), {0, 0}, {200, 200}).Object().Add_Component<Button>();
    UI_Probe& target = Add_Probe(engine.Create_Object("target"));

    Scroll_View_Test() {
        view.Content = &strip.Object();
        first.On_Click.Calls.push_back({&target, "Poke"});
        Tick();
    }
    void Drag(Vec2 from, float dx) {
        platform.Pointer_Down(from);
        platform.Pointer_Drag({dx, 0});
        platform.Pointer_Up(from + Vec2(dx, 0));
        Tick();
    }
};

TEST_F(Scroll_View_Test, DraggingMovesTheContentWithinItsEnds) {
    EXPECT_FLOAT_EQ(view.Scroll_Range(), 600);
    Drag({450, 200}, -300);  // on the strip, no handler of its own: the view drags
    EXPECT_NEAR(view.Scroll_Position, 0.5f, 1e-5f);
    EXPECT_NEAR(strip.Screen_Rect().Min.x, 100 - 300, 1e-3f);

    Drag({450, 200}, -1000);  // clamped at the right end
    EXPECT_EQ(view.Scroll_Position, 1.0f);
    EXPECT_NEAR(strip.Screen_Rect().Max.x, 500, 1e-3f);

    // Written directly, the position applies by the end of the frame.
    view.Scroll_Position = 0;
    Tick();
    EXPECT_NEAR(strip.Screen_Rect().Min.x, 100, 1e-3f);

    // Content that fits stays at the left edge and does not move.
    strip.Offset_Max.x = 300;
    Drag({150, 200}, -100);
    EXPECT_EQ(view.Scroll_Range(), 0);
    EXPECT_NEAR(strip.Screen_Rect().Min.x, 100, 1e-3f);
}

TEST_F(Scroll_View_Test, DragFromAButtonScrollsInsteadOfClicking) {
    Drag({200, 200}, -150);
    EXPECT_EQ(target.Pokes, 0);
    EXPECT_FALSE(first.Is_Pressed());
    EXPECT_NEAR(view.Scroll_Position, 0.25f, 1e-5f);

    // A small slip under the threshold is still a click, and does not scroll.
    view.Set_Scroll_Position(0);
    platform.Pointer_Down({200, 200});
    platform.Pointer_Drag({5, 0});
    platform.Pointer_Up({205, 200});
    Tick();
    EXPECT_EQ(target.Pokes, 1);
    EXPECT_EQ(view.Scroll_Position, 0);
}

}  // namespace
}  // namespace eng::test
