// Desktop_Options: the command line of the desktop game: the runner's common options plus window ones.
#pragma once

#include <string>
#include <vector>

#include "app/Sim_Options.h"

namespace neon {

struct Desktop_Options {
    Sim_Options Common;      // --frames, --dt, --seed, --save, --content, --level, --log, --state, --bot
    int Window_Width = 540;  // --window WxH, in screen points
    int Window_Height = 960;
    std::string Screenshot_Path;  // --screenshot FILE: save the last frame as PNG, then exit
    bool Vsync = true;            // --no-vsync
    bool Print_Stats = false;     // --stats: frames per second and the game's share of the frame
    bool Force_Glow = false;      // --glow: the glow view's bloom on every frame (benchmarks)
    bool Pass_Times = false;      // --pass-times: with --stats, the frame time of each drawing pass
    bool Fixed_Step = false;      // --frames or --bot given: each frame advances the game by --dt exactly
    int Screenshot_Every = 0;     // --screenshot-every K DIR: a numbered PNG every K frames
    std::string Screenshot_Dir;

    // Parses argv[1..]; on a bad option returns false with `error` set.
    static bool Parse(const std::vector<std::string>& args, Desktop_Options& out, std::string& error);
    static std::string Usage();
};

}  // namespace neon
