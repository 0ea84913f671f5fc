// Sim_Options: the command line of the headless runner.
#pragma once

#include <string>
#include <vector>

#include "app/Game_App.h"

namespace neon {

struct Sim_Options {
    Game_App_Config Game;
    int Frames = -1;          // frames to run; -1: 600, or as long as the script lasts
    float Dt = 1.0f / 60.0f;  // seconds per frame on the virtual clock
    bool Print_State = false;
    std::string Script_Path;
    int Bot_Levels = 0;     // > 0: the bot plays this many levels
    bool Ads_Given = false; // --ads was given (the desktop otherwise shows advert cards)
    std::string Record_Path;  // --record FILE: write the run's input as JSON lines
    std::string Replay_Path;  // --replay FILE: play a recording back frame for frame
    bool Print_Hash = false;  // --hash: print the state hash at the end
    bool Help = false;

    // Parses argv[1..]; on a bad option returns false with `error` set.
    static bool Parse(const std::vector<std::string>& args, Sim_Options& out, std::string& error);
    static const char* Usage();
};

}  // namespace neon
