// UI_Event_System: the engine's input system; hit-tests widgets and routes each gesture to one handler.
#pragma once

#include <vector>

#include "engine/scene/Engine.h"
#include "engine/ui/Pointer_Handler.h"

namespace eng {

class Canvas;
class Widget;

// Made by engine.Extension<UI_Event_System>() (a Canvas waking makes it too); it installs itself
// as the engine's input system. Each frame's pointer events arrive in Dispatch, in order:
// - Down hit-tests the widgets under active canvases, top-most first (higher Sort_Order first;
//   within a canvas the widget drawn last), honouring Raycast_Target, active and enabled flags and
//   Canvas_Group.Blocks_Raycasts. The handler is the first enabled Pointer_Handler component on the
//   hit object or its ancestors, up to the Canvas's object. No hit or no handler: the whole
//   gesture is dropped.
// - Drag and Up of that pointer go to the same handler, even off its widget. An Up that lands on
//   the same handler also sends On_Pointer_Click. A handler destroyed mid-gesture receives nothing
//   more; one that is inactive or disabled receives nothing while it is so.
// - Gestures are tracked per Pointer_Id. A Down for a pointer whose gesture is still open starts
//   a new gesture (the old handler gets no release).
// Without events nothing is done per frame.
class UI_Event_System final : public Engine::Extension_Base, public Input_System {
public:
    explicit UI_Event_System(Engine& engine);
    ~UI_Event_System() override;

    // Distance in screen pixels a pointer moves from its press before an enclosing scroll view
    // takes the gesture over.
    float Drag_Threshold = 20.0f;

    void Dispatch(const std::vector<Pointer_Event>& events) override;

    // The top-most widget a press at `point` would hit, or null.
    Widget* Hit_Test(Vec2 point) const;
    // The handler a press at `point` would reach (as a component), or null.
    Component* Handler_At(Vec2 point) const;
    // The handler holding pointer `pointer_id`'s open gesture, or null.
    Component* Pressed_Handler(int pointer_id) const;

    // Active, enabled canvases in draw order, back to front.
    std::vector<Canvas*> Sorted_Canvases() const;
    // Called by Canvas::Awake.
    void Register_Canvas(Canvas& canvas);

private:
    struct Gesture {
        int Pointer_Id = 0;
        Ref<Component> Handler;
        Ref<Scene_Object> Canvas_Object;  // handler searches stop here
        Vec2 Press_Position{0.0f};
        bool Moved_Far = false;  // past Drag_Threshold from the press; take-over was decided then
        bool Captured = false;   // taken over by an enclosing scroll view
    };

    void On_Down(const Pointer_Event& e);
    void On_Drag(const Pointer_Event& e);
    void On_Up(const Pointer_Event& e);
    Gesture* Find(int pointer_id);
    // Forgets the open gesture of `pointer_id`, if any.
    void Close(int pointer_id);

    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;
    uint64_t next_registration_ = 1;
    std::vector<Gesture> gestures_;  // open gestures, few at a time
};

}  // namespace eng
