// Level_Acceptance: the bot plays a level once, headless, from the level's scene text — a new level is taken
// only when the bot completes it.
#pragma once

#include <string>

#include "app/Game_App.h"
#include "app/Level_Bot.h"

namespace neon {

class Level_Acceptance {
public:
    // Plays `text` as level `name` in a game of its own (a save in memory, `base`'s content,
    // seed and settings) with the bot, at `dt` seconds a frame, and reports how it went. A game
    // already running in this process keeps its registry: it is set aside and given back.
    static Level_Bot::Level_Report Run(const Game_App_Config& base, const std::string& name,
                                       const std::string& text, float dt);
};

}  // namespace neon
