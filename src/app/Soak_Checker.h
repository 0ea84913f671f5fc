// Soak_Checker: the invariants a long run of play must keep, checked after every frame.
#pragma once

#include <string>

namespace neon {

class Game_App;

class Soak_Checker {
public:
    // `dt`: game seconds per frame; `softlock_seconds`: how long input may stay off outside a
    // transition before the run counts as stuck.
    explicit Soak_Checker(float dt, float softlock_seconds = 10.0f);

    // A fresh start (the first, or after the save was reloaded): the balance and level index the
    // game holds after its first frame become the baseline; the index must not be older than
    // the last one saved before.
    void Restarted() { restarted_ = true; }

    // Checks every invariant after a frame. False at the first one broken, with Violation() set.
    // Reads and then empties the engine log, so a long run keeps no lines.
    bool Check(Game_App& app);
    const std::string& Violation() const { return violation_; }
    // Level ends seen (the index moved on with a save).
    int Levels_Ended() const { return levels_ended_; }

private:
    bool Fail(std::string why);
    bool Check_Log(Game_App& app, bool& saved);
    bool Check_Coins_And_Index(bool saved);
    bool Check_Items();
    bool Check_Tools(Game_App& app);
    bool Check_Softlock(Game_App& app);

    float dt_;
    float softlock_seconds_;
    bool restarted_ = true;
    long long coin_base_ = 0;  // Coins minus what Earn_Coins and Spend_Coins changed since the start
    int index_ = 0;
    int saved_index_ = -1;  // index of the last save
    int levels_ended_ = 0;
    float stuck_for_ = 0;  // seconds without input to the level, a transition or a button
    int frames_since_button_look_ = 0;
    float tool_away_for_ = 0;
    static constexpr float kTool_Away_Seconds = 3.0f;
    std::string violation_;
};

}  // namespace neon
