// Soak_Runner: the bot plays many levels in a row with random player behaviour mixed in, the save
// reloaded every few levels, every invariant checked after every frame, and memory watched.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "app/Game_App.h"

namespace neon {

struct Soak_Options {
    int Levels = 1000;
    uint64_t Seed = 1;
    float Dt = 1.0f / 60.0f;
    int Reload_Every = 5;       // levels between two restarts of the game on its save
    int Retries_Per_Level = 5;  // failures of one level in a row before the run counts as stuck
    bool Mix_In_Play = true;    // false: the bot alone (to tell the game's faults from the mixer's)
    Game_App_Config Game;       // its Save_Path: "" for a fresh file in a temporary folder
};

class Soak_Runner {
public:
    static constexpr int kExit_Violation = 5;

    // Plays `options.Levels` completed levels. One line per level and a closing summary go to
    // `out`; the first violation (with the seed and frame to replay it) to `err`. Returns 0,
    // 1 when the content cannot be loaded, or kExit_Violation.
    static int Run(const Soak_Options& options, std::ostream& out, std::ostream& err);

    // Peak resident memory of this process so far, in kilobytes.
    static long Peak_Rss_Kb();
};

}  // namespace neon
