// Game_Clock_Platform: a real platform read on the game's own clock — time moves by each ticked
// frame's delta, not with the wall — so that a counted or bot run in a window repeats frame for frame.
#pragma once

#include "engine/platform/Platform.h"

namespace neon {

// Input, quitting and the save stay the real platform's. Everything the game times on real seconds
// (advert start-up and lengths, their countdown cards, pacing between adverts, animations) then
// follows the frames: the same frames give the same run however long each took to draw.
class Game_Clock_Platform final : public eng::Platform {
public:
    explicit Game_Clock_Platform(eng::Platform& real) : real_(real) {}

    void Poll_Input(std::vector<eng::Pointer_Event>& out) override { real_.Poll_Input(out); }
    double Real_Time() const override { return clock_; }
    bool Quit_Requested() const override { return real_.Quit_Requested(); }
    std::unique_ptr<eng::Key_Value_Store> Open_Store(const std::string& location,
                                                     const eng::App_Identity& app) override {
        return real_.Open_Store(location, app);
    }

    // Call before each frame that ticks, with its delta (as the headless runner advances its clock).
    void Advance(double seconds) { clock_ += seconds; }

private:
    eng::Platform& real_;
    double clock_ = 0;
};

}  // namespace neon
