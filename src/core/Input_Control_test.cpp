/*
 * Checks how pointer events travel to registered listeners. The first two tests call
 * Input_Control's event methods directly; the other two post events to a headless platform and run
 * engine frames, so the events pass through a canvas and a Screen_Touch widget before they reach
 * the same listener lists. A recorder writes each call as text, so one vector comparison covers
 * order, content and lost events together.
 */
#include "core/Input_Control.h"

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"
#include "core/Orv.h"
#include "core/Screen_Touch.h"
#include "core/Tap_Button.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI_Event_System.h"
#include "engine/ui/Widget.h"

namespace neon {
namespace {

// Records the x coordinate alone, cut to an int, so the tests choose x values that tell events
// apart. on_down runs after its own press has been stored, which lets a callback read
// events.size() as the number of presses so far, the current one included.
struct Recorder : Pointer_Down_Listener, Pointer_Up_Listener, Drag_Listener {
    std::vector<std::string> events;
    std::function<void()> on_down;
    void On_Pointer_Down(eng::Vec2 p) override {
        events.push_back("down " + std::to_string(int(p.x)));
        if (on_down)
            on_down();
    }
    void On_Pointer_Up(eng::Vec2 p) override { events.push_back("up " + std::to_string(int(p.x))); }
    void On_Drag(eng::Vec2 d) override { events.push_back("drag " + std::to_string(int(d.x))); }
};

// The engine is built from the platform, so platform has to be declared first. TearDown clears Orv
// while the engine still exists, so no pointer to this test's Input_Control is left for the next
// one.
struct Input : ::testing::Test {
    eng::Headless_Platform platform;
    eng::Engine engine{platform};
    Input_Control* input = nullptr;
    void SetUp() override {
        input = &engine.Create_Object("Input_Control").Add_Component<Input_Control>();
        Orv::Input_Control = input;
    }
    void TearDown() override { Orv::Clear(); }
};

TEST_F(Input, DisabledInputDropsEventsAndEnablingMidGestureDeliversTheRest) {
    Recorder r;
    input->Add_Pointer_Down_Listener(&r);
    input->Add_Pointer_Up_Listener(&r);
    input->Add_Drag_Listener(&r);
    input->Disable_Input();
    input->On_Pointer_Down({1, 0});
    input->On_Drag({2, 0});
    input->Enable_Input();
    input->On_Drag({3, 0});
    input->On_Pointer_Up({4, 0});
    // The press and the first drag are gone for good, so a listener can receive a drag and a
    // release without having seen a press.
    EXPECT_EQ(r.events, (std::vector<std::string>{"drag 3", "up 4"}));
}

TEST_F(Input, DispatchReReadsTheLengthAndCountsEachRegistration) {
    Recorder a, b, late;
    input->Add_Pointer_Down_Listener(&a);
    input->Add_Pointer_Down_Listener(&a);  // registered twice: called twice
    a.on_down = [&] {
        // Since a is called twice in this pass, the size check adds late on the first call alone.
        // The list grows from {a, a} to {a, a, late}, and the loop then reaches index 2.
        if (a.events.size() == 1)
            input->Add_Pointer_Down_Listener(&late);  // called in this same pass
    };
    input->On_Pointer_Down({7, 0});
    EXPECT_EQ(a.events.size(), 2u);
    EXPECT_EQ(late.events.size(), 1u);

    // Removing the current listener during dispatch skips the next one in this pass.
    input->Pointer_Down_Listeners = {&a, &b};
    a.events.clear();
    // With {a, b}, index 0 calls a, which removes itself; b moves to index 0 while the loop goes
    // on to index 1 and ends. The later press at 9 shows that b missed one pass but stayed
    // registered.
    a.on_down = [&] { input->Remove_Pointer_Down_Listener(&a); };
    input->On_Pointer_Down({8, 0});
    EXPECT_EQ(a.events.size(), 1u);
    EXPECT_TRUE(b.events.empty());
    input->On_Pointer_Down({9, 0});
    EXPECT_EQ(b.events, std::vector<std::string>{"down 9"});
}

int g_taps = 0;
struct Tap_Counter : eng::Component {
    ENG_COMPONENT(Tap_Counter)
    void Tap() { ++g_taps; }
};
// The button's call list names its target by text, so this string must match the "Tap" given to
// On_Tap.Calls below.
void Tap_Counter::Describe(eng::Field_List<Tap_Counter>& f) { f.Operation("Tap", &Tap_Counter::Tap); }
ENG_REGISTER_COMPONENT(Tap_Counter);

TEST_F(Input, ScreenTouchForwardsDeltasAndTapButtonFiresOnThePress) {
    auto& ui = engine.Extension<eng::UI_Event_System>();
    (void)ui;
    auto& canvas = engine.Create_Object("Canvas");
    canvas.Add_Component<eng::Canvas>();
    auto& touch = engine.Create_Object("Touch", &canvas);
    touch.Add_Component<eng::Widget>().Stretch_Full();
    touch.Add_Component<Screen_Touch>();
    auto& tap = engine.Create_Object("Tap", &canvas);
    tap.Add_Component<eng::Widget>().Set_Fixed({0.5f, 0.5f}, {200, 200});
    auto& counter = tap.Add_Component<Tap_Counter>();
    tap.Add_Component<Tap_Button>().On_Tap.Calls.push_back({&counter, "Tap"});

    Recorder r;
    input->Add_Pointer_Down_Listener(&r);
    input->Add_Pointer_Up_Listener(&r);
    input->Add_Drag_Listener(&r);
    // The clock and the tick advance by the same sixtieth of a second. Results are compared after
    // a frame has run, not straight after the platform calls.
    auto frame = [&] {
        platform.Advance_Clock(1.0 / 60);
        engine.Tick(1.0f / 60);
    };
    platform.Pointer_Down({100, 100});
    platform.Pointer_Drag({30, 0});
    platform.Pointer_Drag({5, 0});
    platform.Pointer_Up({135, 100});
    frame();
    // Presses and releases carry positions, drags carry differences: 100 + 30 + 5 = 135. The two
    // drags must arrive separately, not merged into one of 35.
    EXPECT_EQ(r.events, (std::vector<std::string>{"down 100", "drag 30", "drag 5", "up 135"}));

    g_taps = 0;
    platform.Pointer_Down({540, 960});
    platform.Pointer_Drag({900, 0});  // dragged off and never released over it
    frame();
    // No release was sent, so a count of one has to come from the press.
    EXPECT_EQ(g_taps, 1);
}

// The crafting follows one finger: a second finger's press, drags and release while the first is
// down would drop or move the tool the first one holds.
TEST_F(Input, ScreenTouchForwardsOnlyTheFingerThatPressedFirstUntilItLifts) {
    engine.Extension<eng::UI_Event_System>();
    auto& canvas = engine.Create_Object("Canvas");
    canvas.Add_Component<eng::Canvas>();
    auto& touch = engine.Create_Object("Touch", &canvas);
    touch.Add_Component<eng::Widget>().Stretch_Full();
    touch.Add_Component<Screen_Touch>();
    Recorder r;
    input->Add_Pointer_Down_Listener(&r);
    input->Add_Pointer_Up_Listener(&r);
    input->Add_Drag_Listener(&r);
    auto frame = [&] {
        platform.Advance_Clock(1.0 / 60);
        engine.Tick(1.0f / 60);
    };
    platform.Pointer_Down({100, 100}, 0);
    platform.Pointer_Down({500, 100}, 1);
    platform.Pointer_Drag({30, 0}, 1);
    platform.Pointer_Drag({5, 0}, 0);
    platform.Pointer_Up({530, 100}, 1);
    platform.Pointer_Up({105, 100}, 0);
    platform.Pointer_Down({300, 100}, 1);  // once the first has lifted, any finger plays
    platform.Pointer_Up({300, 100}, 1);
    frame();
    // Finger 1's "down 500", "drag 30" and "up 530" must be missing, although its press at 300
    // counts after finger 0 has lifted.
    EXPECT_EQ(r.events, (std::vector<std::string>{"down 100", "drag 5", "up 105", "down 300", "up 300"}));

    // A release that came while the catcher was hidden is lost; that finger does not keep the
    // next one out.
    r.events.clear();
    platform.Pointer_Down({100, 100}, 0);
    // This frame lets the press reach the catcher before it is hidden, and the frame after the
    // release runs while it is still hidden. Without both, the release would not be lost.
    frame();
    touch.Set_Active(false);
    platform.Pointer_Up({100, 100}, 0);
    frame();
    touch.Set_Active(true);
    platform.Pointer_Down({200, 100}, 1);
    platform.Pointer_Up({210, 100}, 1);
    frame();
    EXPECT_EQ(r.events, (std::vector<std::string>{"down 100", "down 200", "up 210"}));
}

}  // namespace
}  // namespace neon
