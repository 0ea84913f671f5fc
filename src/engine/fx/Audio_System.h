// Audio_System: the registry of audio players, the clip library, and the history of plays for tests.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/fx/Audio_Clip_Library.h"
#include "engine/scene/Ref.h"

namespace eng {

class Audio_Player;
class Engine;

struct Audio_Play_Record {
    std::string Clip;
    std::string Player;  // the player's object name
    float Pitch = 1;
    float Volume = 1;
    bool Loop = false;
    uint64_t Frame = 0;
    double Game_Time = 0;
};

class Audio_System {
public:
    // The most recent plays kept in History(); older ones only count.
    static constexpr size_t kHistory_Limit = 256;

    explicit Audio_System(Engine& engine);
    // The engine's audio system (owned by its Effects_System).
    static Audio_System& Of(Engine& engine);

    Audio_Clip_Library& Clips() { return clips_; }

    // Every live player that has woken, in wake order.
    std::vector<Audio_Player*> Players() const;
    // Called by a player when it wakes.
    void Add(Audio_Player& player);
    // Advances the playing players (Effects_System calls it once per frame).
    void Advance(float game_delta);

    // Called by a player each time it starts.
    void Note_Play(const Audio_Player& player);

    // --- inspection, for tests and the headless runner ---
    uint64_t Play_Count() const { return play_count_; }
    // Name of the clip started last ("" before the first play).
    const std::string& Last_Clip() const { return last_clip_; }
    const std::deque<Audio_Play_Record>& History() const { return history_; }
    // Plays of `clip` among the kept history.
    size_t Count_In_History(const std::string& clip) const;
    // Players playing right now.
    size_t Playing_Count() const;
    void Clear_History();

private:
    Engine& engine_;
    Audio_Clip_Library clips_;
    std::vector<Ref<Audio_Player>> players_;
    std::deque<Audio_Play_Record> history_;
    uint64_t play_count_ = 0;
    std::string last_clip_;
};

}  // namespace eng
