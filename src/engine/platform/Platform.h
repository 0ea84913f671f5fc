// Platform and Renderer: the two narrow contracts a backend implements for the engine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/App_Identity.h"
#include "engine/scene/Transform_Math.h"
#include "engine/services/Key_Value_Store.h"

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

// Window, input, time and the saved game's store. Audio and haptics are added by the backends that
// serve them.
class Platform {
public:
    virtual ~Platform() = default;
    // Appends the pointer events that arrived since the last call, oldest first.
    virtual void Poll_Input(std::vector<Pointer_Event>& out) = 0;
    // Seconds of real time since the platform started.
    virtual double Real_Time() const = 0;
    // The user asked to close the game.
    virtual bool Quit_Requested() const { return false; }
    // Opens the saved game's store. `location` is what the player asked for ("" = this platform's
    // own place for `app`, ":memory:" = nothing kept); what else a location names is the platform's
    // to decide (a file on the desktop, a key of the browser's storage on the web). Never null: a
    // store that cannot be read or written says so through Is_Healthy() and Problem().
    virtual std::unique_ptr<Key_Value_Store> Open_Store(const std::string& location,
                                                        const App_Identity& app) = 0;
};

// Presents the engine's models (meshes, widgets, particles) once per frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Engine& engine) = 0;
};

}  // namespace eng
