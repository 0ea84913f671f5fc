/*
 * Checks hit testing and gesture routing on a headless engine. The first tests query the event
 * system directly at chosen points; the gesture tests queue platform events, let Tick deliver them
 * and compare the log shared by the probes, which pins down both who received an event and in what
 * order. The description and registration of UI_Probe also live here, although the scroll view
 * tests use the probe too.
 */
#include "engine/ui/UI_Event_System.h"

#include "engine/ui/Canvas_Group.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UI_Test_Fixture.h"

namespace eng::test {

void UI_Probe::Describe(Field_List<UI_Probe>& f) {
    f("Capture", &UI_Probe::Capture);
    // Makes Poke callable by name, the form in which the scroll view tests attach it to a button's
    // On_Click.
    f.Operation("Poke", &UI_Probe::Poke);
}
ENG_REGISTER_COMPONENT(UI_Probe);

using UI_Event_System_Test = UI_Test_Fixture;

namespace {

using Strings = std::vector<std::string>;

TEST_F(UI_Event_System_Test, TopMostWidgetWins) {
    // Created first but sorted above: the popup canvas covers the middle of the screen.
    Scene_Object& popup = Make_Canvas("popup", 10);
    Make_Widget("panel", popup, {300, 300}, {700, 700});
    Scene_Object& hud = Make_Canvas("hud", 0);
    Widget& back = Make_Widget("back", hud, {0, 0}, {1080, 1920});
    Make_Widget("child", back.Object(), {100, 100}, {400, 400});
    Make_Widget("left", hud, {200, 200}, {500, 500});
    Make_Widget("right", hud, {450, 200}, {1000, 500});  // later sibling overlaps "left"
    Scene_Object& tied = Make_Canvas("tied", 0);         // same order, woke later: above "hud"
    Make_Widget("corner", tied, {0, 1800}, {100, 1920});

    // (350, 350) lies in "panel", "left", "child" and "back", and the canvas with order 10 wins.
    // At (250, 250) "left" beats "child" because it is a later sibling of the child's parent.
    // (1080, 1920) is the far corner of "back" and shows that the upper edges count as inside.
    const std::vector<std::pair<Vec2, std::string>> cases = {
        {{350, 350}, "panel"}, {{250, 250}, "left"},   {{470, 250}, "right"},  {{150, 150}, "child"},
        {{900, 1000}, "back"}, {{50, 1900}, "corner"}, {{1080, 1920}, "back"},
    };
    for (const auto& [point, name] : cases) EXPECT_EQ(Hit_Name(point), name) << point.x << "," << point.y;
}

TEST_F(UI_Event_System_Test, IgnoredWidgetsLetTouchesThrough) {
    Scene_Object& low = Make_Canvas("low", 0);
    Make_Widget("floor", low, {0, 0}, {1080, 1920});
    Scene_Object& high = Make_Canvas("high", 1);
    Widget& w = Make_Widget("w", high, {0, 0}, {500, 500});
    const Vec2 p(100, 100);
    // The point lies in both "w" and "floor". Each step below turns off one condition and restores
    // it before the next, so a failure points to a single cause.
    ASSERT_EQ(Hit_Name(p), "w");

    w.Raycast_Target = false;
    EXPECT_EQ(Hit_Name(p), "floor");
    w.Raycast_Target = true;
    w.Set_Enabled(false);
    EXPECT_EQ(Hit_Name(p), "floor");
    w.Set_Enabled(true);
    w.Object().Set_Active(false);
    EXPECT_EQ(Hit_Name(p), "floor");
    w.Object().Set_Active(true);
    high.Get_Component<Canvas>()->Set_Enabled(false);
    EXPECT_EQ(Hit_Name(p), "floor");
    high.Get_Component<Canvas>()->Set_Enabled(true);

    // A non-blocking group passes touches for its whole subtree; a disabled group has no effect.
    Canvas_Group& group = high.Add_Component<Canvas_Group>();
    group.Blocks_Raycasts = false;
    EXPECT_EQ(Hit_Name(p), "floor");
    group.Set_Enabled(false);
    EXPECT_EQ(Hit_Name(p), "w");

    // Widgets outside every canvas are never hit.
    Scene_Object& loose = engine.Create_Object("loose");
    loose.Add_Component<Widget>().Stretch_Full();
    // With both canvases inactive, the loose widget is the one candidate left, so "-" proves that
    // it is ignored.
    low.Set_Active(false);
    high.Set_Active(false);
    EXPECT_EQ(Hit_Name(p), "-");
}

TEST_F(UI_Event_System_Test, HandlerIsNearestAncestorBelowTheCanvas) {
    Scene_Object& root = engine.Create_Object("root");
    Add_Probe(root);  // above the canvas: never a handler of its widgets
    Scene_Object& canvas = Make_Canvas("canvas");
    // Puts the probe on "root" within reach of an upward search, so the null results below show
    // that the climb ends at the canvas.
    canvas.Set_Parent(&root);
    Widget& panel = Make_Widget("panel", canvas, {0, 0}, {500, 500});
    UI_Probe& panel_probe = Add_Probe(panel.Object());
    Make_Widget("icon", panel.Object(), {10, 10}, {100, 100});  // no handler of its own
    Make_Widget("bare", canvas, {600, 600}, {800, 800});

    // The point hits "icon", and the handler is found one step up, on "panel".
    EXPECT_EQ(ui.Handler_At({50, 50}), &panel_probe);
    EXPECT_EQ(ui.Handler_At({700, 700}), nullptr);
    // "icon" is still hit, but the disabled probe is passed over and nothing else is found up to
    // the canvas.
    panel_probe.Set_Enabled(false);
    EXPECT_EQ(ui.Handler_At({50, 50}), nullptr);
}

TEST_F(UI_Event_System_Test, GestureStaysWithThePressedHandler) {
    Scene_Object& canvas = Make_Canvas("canvas");
    Add_Probe(Make_Widget("a", canvas, {0, 0}, {500, 500}).Object());
    Add_Probe(Make_Widget("b", canvas, {500, 0}, {1080, 500}).Object());

    // Pointer 0 presses "a" and drags over "b"; pointer 1 presses "b"; a press on nothing and
    // its drag over "a" are dropped.
    platform.Pointer_Down({100, 100}, 0);
    platform.Pointer_Down({600, 100}, 1);
    // Far beyond the drag threshold, yet "a" keeps the gesture because no ancestor up to the
    // canvas captures drags.
    platform.Pointer_Drag({500, 0}, 0);
    platform.Pointer_Drag({-3, 4}, 1);
    platform.Pointer_Down({100, 1000}, 2);
    platform.Pointer_Drag({0, -900}, 2);
    platform.Pointer_Up({100, 100}, 2);
    // Pointer 0 lifts over "b", so "a" gets its release but no click; pointer 1 lifts over its own
    // handler and gets both.
    platform.Pointer_Up({600, 100}, 0);
    platform.Pointer_Up({600, 100}, 1);
    Tick();
    EXPECT_EQ(log, (Strings{"a down", "b down", "a drag 500,0", "b drag -3,4", "a up", "b up", "b click"}));
    EXPECT_EQ(ui.Pressed_Handler(0), nullptr);
}

TEST_F(UI_Event_System_Test, DestroyedOrHiddenHandlerGetsNoMoreEvents) {
    Scene_Object& canvas = Make_Canvas("canvas");
    Widget& a = Make_Widget("a", canvas, {0, 0}, {500, 500});
    Add_Probe(a.Object());
    Widget& b = Make_Widget("b", canvas, {500, 0}, {1000, 500});
    Add_Probe(b.Object());

    platform.Pointer_Down({100, 100}, 0);
    platform.Pointer_Down({600, 100}, 1);
    // Delivers the presses while both objects are still there; otherwise the gestures would never
    // open.
    Tick();
    engine.Destroy_Now(a.Object());
    b.Object().Set_Active(false);
    platform.Pointer_Drag({5, 0}, 0);
    platform.Pointer_Drag({5, 0}, 1);
    // Has to run while "b" is inactive, so that its 5 px drag is dropped rather than delivered
    // late.
    Tick();
    // The gesture stayed open while "b" was hidden, so the next drag reaches it without a new
    // press.
    b.Object().Set_Active(true);
    platform.Pointer_Drag({7, 0}, 1);
    platform.Pointer_Up({100, 100}, 0);
    // Lifts away from "b", which is why the log ends with "b up" and no click.
    platform.Pointer_Up({100, 100}, 1);
    Tick();
    EXPECT_EQ(log, (Strings{"a down", "b down", "b drag 7,0", "b up"}));
}

}  // namespace
}  // namespace eng::test
