// Sim_Options: the command line of the headless runner.
#pragma once

#include <string>
#include <vector>

#include "app/Game_App.h"
#include "engine/scene/Time.h"

namespace neon {

struct Sim_Options {
    Game_App_Config Game;
    int Frames = -1;          // frames to run; -1: 600, or as long as the script lasts
    float Dt = 1.0f / 60.0f;  // seconds per frame on the virtual clock
    bool Print_State = false;
    std::string Script_Path;
    int Bot_Levels = 0;       // > 0: the bot plays this many levels
    int Soak_Levels = 0;      // > 0: the soak plays this many levels with random play mixed in
    bool Ads_Given = false;   // --ads was given (the desktop otherwise shows advert cards)
    std::string Record_Path;  // --record FILE: write the run's input as JSON lines
    std::string Replay_Path;  // --replay FILE: play a recording back frame for frame
    bool Print_Hash = false;  // --hash: print the state hash at the end
    std::string Edit_Level;   // --edit NAME: open level NAME in the level editor
    bool Help = false;

    static constexpr long long kMax_Frames = 100000000;
    static constexpr long long kMax_Level = 1000000000;
    static constexpr float kMin_Dt = 0.001f;
    static constexpr float kMax_Dt = eng::Time::kMax_Delta;  // the engine's longest frame

    // Parses argv[1..]; on a bad option, value or combination returns false with `error` set.
    static bool Parse(const std::vector<std::string>& args, Sim_Options& out, std::string& error);
    static const char* Usage();

    // The checks every option value goes through, so that all messages read alike: they name the
    // option, the accepted range and the value given (shortened when long).
    static bool Whole_Number(const std::string& option, const std::string& text, long long min, long long max,
                             long long& out, std::string& error);
    static bool Seconds(const std::string& option, const std::string& text, float min, float max, float& out,
                        std::string& error);

private:
    // Options that are each fine but cannot be honoured together.
    static bool Check_Combination(const Sim_Options& options, std::string& error);
};

}  // namespace neon
