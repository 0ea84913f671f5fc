// Sim_Script: the input script of the headless runner — waits, frames, pointer lines and button presses.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Transform_Math.h"

namespace eng {
class Engine;
class Headless_Platform;
}  // namespace eng

namespace neon {

class Game_App;

class Sim_Script {
public:
    struct Step {
        enum class Kind { Wait, Frames, Down, Drag, Up, Press, Touch };
        Kind Type = Kind::Frames;
        float Seconds = 0;
        int Count = 0;
        eng::Vec2 Point{0.0f};
        std::string Path;
        int Line = 0;
    };

    // Reads a script: one step per line, "#" starts a comment. On a bad line returns false with
    // `error` naming the line.
    //   wait S | frames N | down X Y | drag DX DY | up X Y | press OBJECT_PATH | touch OBJECT_PATH
    static bool Parse(const std::string& text, Sim_Script& out, std::string& error);

    static constexpr size_t kMax_Line = 4096;       // characters
    static constexpr float kMax_Wait = 1000000.0f;  // seconds

    // Runs every step; each pointer line and press takes one frame, a touch two (press, release). Returns false with
    // `error` set when a step names something that does not exist. `frames_run` counts frames.
    bool Run(Game_App& app, eng::Headless_Platform& platform, float dt, long long& frames_run,
             std::string& error) const;

    const std::vector<Step>& Steps() const { return steps_; }

    // Clicks the button at `path` in any loaded scene, as a press line does. False with `error`
    // when there is no button there or it cannot be pressed now.
    static bool Press_Button(eng::Engine& engine, const std::string& path, std::string& error);

private:
    std::vector<Step> steps_;
};

}  // namespace neon
