// Touch_Bot: the level bot's finger handed to a real touch screen. Each step runs the bot once on the
// game as it stands and gives back the touches its finger made, in the window's points, for a driver
// (a browser test) to perform as touch events. Supports: the current level and its sale. Does not
// support: the shop's visits, more than one finger.
#pragma once

#include <memory>
#include <vector>

#include "app/Level_Bot.h"
#include "engine/platform/Injected_Pointers.h"
#include "engine/platform/Letterbox.h"
#include "engine/scene/Ref.h"

namespace neon {

class Touch_Bot {
public:
    struct Touch {
        eng::Pointer_Event::Kind Type = eng::Pointer_Event::Kind::Down;
        eng::Vec2 Window{0.0f};  // origin top left, y down, in the window's points
    };
    enum class e_Phase { Waiting, Playing, Selling, Sold, Failed };

    Touch_Bot(eng::Engine& engine, const eng::Letterbox& screen) : engine_(engine), screen_(screen) {}

    // One step: waits for a level in play, plays it, then sells the sign until the level index
    // moves on. Appends the finger's touches of this step to `out`.
    e_Phase Step(std::vector<Touch>& out);
    static const char* Phase_Name(e_Phase phase);

private:
    class Finger_Pointers final : public eng::Injected_Pointers {
    public:
        void Take(std::vector<eng::Pointer_Event>& out) { Drain(out); }
    };

    eng::Engine& engine_;
    const eng::Letterbox& screen_;
    Finger_Pointers pointers_;
    std::unique_ptr<Level_Bot> bot_;
    e_Phase phase_ = e_Phase::Waiting;
    int level_index_ = -1;
    std::vector<eng::Pointer_Event> events_;
};

}  // namespace neon
