// Audio_Control: one audio player per game sound, the operations that play them, and the game's clips.
#pragma once

#include <deque>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Audio_Player;
}

namespace neon {

// Every request is also recorded (the most recent ones) so tests and tools can see it, including
// requests for a player the scene leaves unset, which only log.
class Audio_Control : public eng::Component {
    ENG_COMPONENT(Audio_Control)
public:
    // The fourteen players, editor-set; loop and volume are the players' own settings.
    eng::Ref<eng::Audio_Player> Heater, Spray, Neon_Light, Glass_Touch, Glass_Explode, Level_Unlock, New_Item,
        Pop, Confetti_Pop, Tip_Coins, Auction_Sell, Buy_Item, Menu_Click, Cheer;

    // How many requests Played() and Stopped() keep.
    static constexpr size_t kHistory_Limit = 256;

    // Declares the game's synthesized clips to the engine, so every backend knows their lengths.
    void Awake() override;

    void Play_Heater() { Play("Heater"); }  // a heater is switched on; loops until Stop_Heater
    void Stop_Heater() { Stop("Heater"); }
    void Play_Spray() { Play("Spray"); }  // painting starts; loops until Stop_Spray
    void Stop_Spray() { Stop("Spray"); }
    void Play_Neon_Light() { Play("Neon_Light"); }        // the level-completed screen opens
    void Play_Glass_Touch();                              // a bend, at a pitch drawn in 0.95..1.05
    void Play_Glass_Explode() { Play("Glass_Explode"); }  // a tube bursts
    void Play_Level_Unlock() { Play("Level_Unlock"); }
    void Play_New_Item() { Play("New_Item"); }          // the unlock screen opens
    void Play_Pop();                                    // success feedback, pitch in 0.75..1.25
    void Play_Confetti_Pop();                           // a tool released by itself, pitch in 0.85..1.15
    void Play_Tip_Coins();                              // success feedback, pitch in 0.85..1.15
    void Play_Auction_Sell() { Play("Auction_Sell"); }  // the sign is sold
    void Play_Buy_Item() { Play("Buy_Item"); }          // a purchase with coins succeeded
    void Play_Menu_Click() { Play("Menu_Click"); }      // a menu action
    void Play_Cheer() { Play("Cheer"); }                // a customer is happy

    // Plays the named player ("Cheer", "New_Item", ...) at its current pitch and records the request.
    void Play(const char* sound);
    // The player of that name, or null (unset in the scene or no such sound).
    eng::Audio_Player* Player(const std::string& sound) const;

    // The sounds requested most recently, oldest first.
    const std::deque<std::string>& Played() const { return played_; }
    // The sounds asked to stop most recently, oldest first.
    const std::deque<std::string>& Stopped() const { return stopped_; }

private:
    void Stop(const char* sound);
    // Sets a pitch drawn uniformly from [low, high] on the player, then plays it.
    void Play_At_Random_Pitch(const char* sound, float low, float high);
    static void Note(std::deque<std::string>& history, const char* sound);

    std::deque<std::string> played_;
    std::deque<std::string> stopped_;
};

}  // namespace neon
