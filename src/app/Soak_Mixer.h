// Soak_Mixer: what players do besides playing well — stray taps and drags on every screen, bursts,
// presses of whatever button shows, and the app put in the background — mixed in at random.
#pragma once

#include <cstdint>
#include <string>

#include "engine/services/Random.h"

namespace eng {
class Engine;
class Headless_Platform;
}  // namespace eng

namespace neon {

class Soak_Mixer {
public:
    explicit Soak_Mixer(uint64_t seed) : random_(seed) {}

    // Before a frame: maybe queues stray input on a second finger (the bot's stays its own), or
    // puts the app in the background for a few seconds of the platform's clock. Returns what it
    // did ("" for nothing), for the soak's record.
    std::string Before_Frame(eng::Engine& engine, eng::Headless_Platform& platform);

    eng::Random& Random() { return random_; }

    // Chances per frame; at 60 frames a second a level sees a handful of each.
    static constexpr float kTap = 1.0f / 300;
    static constexpr float kBurst = 1.0f / 2000;
    static constexpr float kDrag = 1.0f / 1000;
    static constexpr float kButton = 1.0f / 600;
    static constexpr float kBackground = 1.0f / 4000;

private:
    bool Press_Any_Button(eng::Engine& engine, eng::Headless_Platform& platform, std::string& what);

    eng::Random random_;
};

}  // namespace neon
