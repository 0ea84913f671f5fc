// Bot_Finger: one finger of the bots on the game's pointer — press, carry, let go — and taps on what
// a player sees: a shown widget at its centre, or a world object at its point on screen.
#pragma once

#include "engine/scene/Transform_Math.h"

namespace eng {
class Engine;
class Injected_Pointers;
class Scene_Object;
}  // namespace eng

namespace neon {

class Bot_Finger {
public:
    Bot_Finger(eng::Engine& engine, eng::Injected_Pointers& pointers)
        : engine_(engine), pointers_(pointers) {}

    // Presses at `p` (logical screen pixels).
    void Down(eng::Vec2 p);
    // Drags towards `target` by at most `max_step` pixels; nothing when it is within half a pixel.
    void Move_Towards(eng::Vec2 target, float max_step);
    // Drags by `delta` in one event.
    void Drag_By(eng::Vec2 delta);
    // Drags straight to `p` in one event.
    void Drag_To(eng::Vec2 p);
    // Drags along a circle about `centre` by `degrees` (positive: counter-clockwise), in one event.
    void Turn_About(eng::Vec2 centre, float degrees);
    // Lets go where the finger is; nothing when it is not down.
    void Up();
    bool Is_Down() const { return down_; }
    eng::Vec2 Position() const { return position_; }

    // Taps (press and release in one frame) the widget of `object` at its centre when it is shown.
    // The finger itself is not moved. False when hidden or not a widget.
    bool Tap_Widget(const eng::Scene_Object* object);
    // The same for the object at `path` in the first loaded scene that has one.
    bool Tap_Path(const char* path);
    // Taps the screen point of a world object, when it lies on the screen.
    bool Tap_World(const eng::Scene_Object& object);
    // Whether the main camera shows the world object's point on the screen.
    bool On_Screen(const eng::Scene_Object& object) const;
    // Where the main camera shows `object`; false without a camera.
    bool Screen_Point(const eng::Scene_Object& object, eng::Vec2& out) const;

private:
    eng::Engine& engine_;
    eng::Injected_Pointers& pointers_;
    eng::Vec2 position_{0.0f};
    bool down_ = false;
};

}  // namespace neon
