/*
 * Tests the platform from SDL's queue to a widget: the helpers push made-up SDL events, and a
 * recorder on a full-screen widget keeps the pointer events that come out. Pushing alone does
 * nothing; the events wait until Frame or Poll_Input drains the queue, so several pushes can share
 * one frame. Inputs are in window points with y down, or window fractions for fingers. Expected
 * positions are in logical pixels with y up, two per point in a 540 x 960 window.
 */
#include "backends/sdl2/Desktop_Platform.h"

#include <SDL2/SDL.h>

#include "backends/sdl2/Desktop_Test_Fixture.h"
#include "engine/scene/Field_Traits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer_Handler.h"
#include "engine/ui/Widget.h"

namespace eng::testing {

// A full-screen widget's handler that writes down what reaches it.
class Pointer_Recorder final : public Component, public Pointer_Handler {
    ENG_COMPONENT(Pointer_Recorder)
public:
    // Copies, in order of arrival across all frames of a test, so an index counts from the test's
    // first event.
    std::vector<Pointer_Event> Events;
    void On_Pointer_Down(const Pointer_Event& e) override { Events.push_back(e); }
    void On_Drag(const Pointer_Event& e) override { Events.push_back(e); }
    void On_Pointer_Up(const Pointer_Event& e) override { Events.push_back(e); }
};
void Pointer_Recorder::Describe(Field_List<Pointer_Recorder>&) {}
ENG_REGISTER_COMPONENT(Pointer_Recorder);

namespace {

using Kind = Pointer_Event::Kind;

// Builds the smallest scene that can receive pointers: a canvas, and under it a stretched widget
// carrying the recorder. A press anywhere on the logical screen therefore reaches the recorder,
// while one on a letterbox bar does not.
class Desktop_Platform_Test : public Desktop_Test {
protected:
    void SetUp() override {
        Desktop_Test::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        Engine& e = Get_Engine();
        Scene_Object& canvas = e.Create_Object("Canvas");
        canvas.Add_Component<Canvas>();
        Scene_Object& touch = e.Create_Object("Touch", &canvas);
        touch.Add_Component<Widget>().Stretch_Full();
        recorder = &touch.Add_Component<Pointer_Recorder>();
        window_id = SDL_GetWindowID(Platform().Window().Handle());
    }
    // The type also decides the pressed or released state. Passing SDL_TOUCH_MOUSEID as `which`
    // makes the event a touch's mouse copy, which the platform must ignore.
    void Mouse_Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window_id;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void Mouse_Move(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window_id;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    // The finger id is fixed, so successive calls continue one contact. The default device only
    // has to differ from SDL_MOUSE_TOUCHID.
    void Finger(Uint32 type, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = 3;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // Sends only the key-down, since that is what the platform's keys act on.
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window_id;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    void Frame() { presenter->Frame(1.0f / 60.0f); }

    Pointer_Recorder* recorder = nullptr;
    Uint32 window_id = 0;
};

TEST_F(Desktop_Platform_Test, Mouse_Reaches_The_Game_As_Logical_Press_Drag_Release) {
    Mouse_Button(SDL_MOUSEBUTTONDOWN, 270, 480);  // the window's centre is the screen's centre
    Mouse_Move(280, 470);
    Mouse_Move(280, 470, SDL_TOUCH_MOUSEID);  // a touch's mouse copy: ignored
    Mouse_Button(SDL_MOUSEBUTTONUP, 290, 470);
    Frame();
    const auto& ev = recorder->Events;
    // Three accepted inputs give four events. The release is ten points right of the last move, so
    // it shows up as a step of (20, 0) followed by the Up at (580, 980).
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].Type, Kind::Down);
    EXPECT_EQ(ev[0].Position, Vec2(540, 960));
    EXPECT_EQ(ev[1].Type, Kind::Drag);
    EXPECT_EQ(ev[1].Delta, Vec2(20, 20));  // right and up, two logical pixels per window point
    EXPECT_EQ(ev[2].Delta, Vec2(20, 0));
    EXPECT_EQ(ev[3].Type, Kind::Up);
    EXPECT_EQ(ev[3].Position, Vec2(580, 980));
}

TEST_F(Desktop_Platform_Test, Touch_Gives_The_Same_Gesture_And_Mouse_Copies_Of_It_Are_Dropped) {
    Finger(SDL_FINGERDOWN, 0.25f, 0.75f);
    Finger(SDL_FINGERMOTION, 0.25f, 0.5f);
    Finger(SDL_FINGERMOTION, 0.9f, 0.9f, SDL_MOUSE_TOUCHID);  // the mouse's touch copy: ignored
    Finger(SDL_FINGERUP, 0.25f, 0.5f);
    Frame();
    const auto& ev = recorder->Events;
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].Type, Kind::Down);
    EXPECT_EQ(ev[0].Position, Vec2(270, 480));
    // From 0.75 to 0.5 of 960 points is 240 points upwards, or 480 logical pixels. The finger
    // lifts where it last moved to, so no further step is reported.
    EXPECT_EQ(ev[1].Delta, Vec2(0, 480));
    EXPECT_EQ(ev[2].Type, Kind::Up);
    EXPECT_EQ(ev[0].Pointer_Id, ev[2].Pointer_Id);
}

TEST_F(Desktop_Platform_Test, Escape_Pauses_The_Game_And_Ends_The_Open_Gesture) {
    Mouse_Button(SDL_MOUSEBUTTONDOWN, 100, 100);
    Frame();
    // The baseline for the check below. The presenter looks at the pause flag before it ticks, so
    // the frame that reads Escape still counts as one more.
    const uint64_t frame = engine->Get_Time().Frame;
    Key(SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(Platform().Paused());
    Mouse_Move(150, 150);  // while paused: not for the game
    Frame();
    // Has to be asked for before the frame whose picture is wanted.
    presenter->Capture_Next_Frame();
    Frame();
    // The paused picture says so across the middle of the screen.
    const Frame_Image& paused = presenter->Renderer().Captured();
    int white = 0;
    // Samples every third pixel of one row near the middle, 294 points in all. A few bright ones
    // are enough, so the test does not depend on the exact lettering.
    for (float x = 100; x < 980; x += 3) white += Brightness(paused.At_Logical({x, 1000.0f})) > 600;
    EXPECT_GT(white, 10);
    // Optional: saves the picture to look at when the variable names a folder, and has no bearing
    // on the result.
    if (const char* dir = std::getenv("NEON_TEST_SHOTS")) {
        std::string error;
        paused.Save_Png(std::string(dir) + "/paused.png", error);
    }
    EXPECT_EQ(engine->Get_Time().Frame, frame + 1)
        << "the frame that saw Escape ran; then the game stood still";
    // The frame that reads this key starts out paused, so it too leaves the engine's frame count
    // alone.
    Key(SDLK_ESCAPE);
    Frame();
    EXPECT_FALSE(Platform().Paused());
    const auto& ev = recorder->Events;
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].Type, Kind::Down);
    EXPECT_EQ(ev[1].Type, Kind::Up) << "the press was released by the pause, not dragged";
    // The release is reported where the contact last was; the move made during the pause left no
    // trace.
    EXPECT_EQ(ev[1].Position, ev[0].Position);
}

TEST_F(Desktop_Platform_Test, M_Mutes_And_F12_Asks_For_A_Screenshot) {
    Key(SDLK_m);
    Key(SDLK_F12);
    std::vector<Pointer_Event> out;
    // Polled directly because the presenter's Frame would take the screenshot request itself
    // before the test could see it.
    Platform().Poll_Input(out);
    EXPECT_TRUE(Platform().Muted());
    EXPECT_TRUE(Platform().Take_Screenshot_Request());
    EXPECT_FALSE(Platform().Take_Screenshot_Request()) << "one request per key press";
    Key(SDLK_m);
    Platform().Poll_Input(out);
    EXPECT_FALSE(Platform().Muted());
}

}  // namespace
}  // namespace eng::testing

namespace eng::testing {
namespace {

TEST_F(Desktop_Platform_Test, A_Resized_Window_Keeps_The_Portrait_Screen_Centred_Between_Bars) {
    SDL_Window* w = Platform().Window().Handle();
    SDL_SetWindowSize(w, 1000, 960);
    // The X server answers asynchronously: wait for the new size to come back as an event.
    for (int i = 0; i < 100 && Platform().Screen_Map().Drawable_Width() != 1000; ++i) {
        SDL_Delay(10);
        Frame();
    }
    ASSERT_EQ(Platform().Screen_Map().Drawable_Width(), 1000);
    const Pixel_Rect v = Platform().Screen_Map().Viewport();
    // At 960 high the portrait screen is 540 wide, which leaves (1000 - 540) / 2 = 230 on each
    // side. The press at x = 500 is then (500 - 230) * 2 = 540 in logical pixels.
    EXPECT_EQ(v.X, 230);
    EXPECT_EQ(v.Width, 540);
    // A press in the middle of the window is still the middle of the screen; one on a bar is off it.
    Mouse_Button(SDL_MOUSEBUTTONDOWN, 500, 480);
    Mouse_Button(SDL_MOUSEBUTTONUP, 500, 480);
    Mouse_Button(SDL_MOUSEBUTTONDOWN, 100, 480);
    Mouse_Button(SDL_MOUSEBUTTONUP, 100, 480);
    Frame();
    ASSERT_EQ(recorder->Events.size(), 2u) << "the press on the bar hits no widget";
    EXPECT_EQ(recorder->Events[0].Position, Vec2(540, 960));
    // Goes back to the size that the coordinates in the other tests assume.
    SDL_SetWindowSize(w, 540, 960);
    for (int i = 0; i < 100 && Platform().Screen_Map().Drawable_Width() != 540; ++i) {
        SDL_Delay(10);
        Frame();
    }
}

}  // namespace
}  // namespace eng::testing
