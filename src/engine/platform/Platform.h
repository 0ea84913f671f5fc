// Platform and Renderer: the two narrow contracts a backend implements for the engine.
#pragma once

#include <vector>

#include "engine/scene/Transform_Math.h"

namespace eng {

class Engine;

// One pointer notification in logical screen pixels (1080 x 1920, origin bottom left, y up).
struct Pointer_Event {
    enum class Kind { Down, Drag, Up };
    Kind Type = Kind::Down;
    Vec2 Position{0.0f};  // where the pointer is now
    Vec2 Delta{0.0f};     // for Drag: movement since the previous notification of this pointer
    int Pointer_Id = 0;
};

// Window, input and time. Audio, haptics and storage are added by the backends that serve them.
class Platform {
public:
    virtual ~Platform() = default;
    // Appends the pointer events that arrived since the last call, oldest first.
    virtual void Poll_Input(std::vector<Pointer_Event>& out) = 0;
    // Seconds of real time since the platform started.
    virtual double Real_Time() const = 0;
    // The user asked to close the game.
    virtual bool Quit_Requested() const { return false; }
};

// Presents the engine's models (meshes, widgets, particles) once per frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Engine& engine) = 0;
};

}  // namespace eng
