// Game_Clock_Platform: a real platform read on the game's own clock — time moves by each ticked
// frame's delta, not with the wall — so that a counted or bot run in a window repeats frame for frame.
#pragma once

#include "engine/platform/Platform_Relay.h"

namespace neon {

// Input, quitting and the save stay the real platform's. Everything the game times on real seconds
// (advert start-up and lengths, their countdown cards, pacing between adverts, animations) then
// follows the frames: the same frames give the same run however long each took to draw.
class Game_Clock_Platform final : public eng::Platform_Relay {
public:
    explicit Game_Clock_Platform(eng::Platform& real) : Platform_Relay(real) {}

    double Real_Time() const override { return clock_; }

    // Call before each frame that ticks, with its delta (as the headless runner advances its clock).
    void Advance(double seconds) { clock_ += seconds; }

private:
    double clock_ = 0;
};

}  // namespace neon
