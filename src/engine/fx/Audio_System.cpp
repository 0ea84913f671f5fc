/*
 * Registers audio players, advances them once per frame and records the plays they report. Players
 * are held by weak reference in wake order, so a destroyed one reads as null at once and its entry
 * is swept out by the next Advance(). Note_Play() feeds both a bounded history and a running
 * count, which therefore differ after many plays.
 */
#include "engine/fx/Audio_System.h"

#include <algorithm>

#include "engine/fx/Audio_Player.h"
#include "engine/fx/Effects_System.h"
#include "engine/scene/Engine.h"

namespace eng {

Audio_System::Audio_System(Engine& engine) : engine_(engine), clips_(engine.Log()) {}

Audio_System& Audio_System::Of(Engine& engine) { return Effects_System::Of(engine).Audio(); }

std::vector<Audio_Player*> Audio_System::Players() const {
    std::vector<Audio_Player*> live;
    live.reserve(players_.size());
    for (const Ref<Audio_Player>& p : players_)
        if (Audio_Player* player = p.Get())
            live.push_back(player);
    return live;
}

void Audio_System::Add(Audio_Player& player) { players_.push_back(&player); }

void Audio_System::Advance(float game_delta) {
    // An index stays usable if a player waking inside the loop grows players_; an iterator could
    // dangle. Sweeping only afterwards keeps the indexes from shifting.
    for (size_t i = 0; i < players_.size(); ++i)
        if (Audio_Player* player = players_[i].Get())
            player->Advance(game_delta);
    players_.erase(
        std::remove_if(players_.begin(), players_.end(), [](const Ref<Audio_Player>& p) { return !p; }),
        players_.end());
}

void Audio_System::Note_Play(const Audio_Player& player) {
    // The record copies the values of this moment, so later changes to the player do not alter it.
    Audio_Play_Record record;
    record.Clip = player.Clip;
    record.Player = player.Object().Name();
    record.Pitch = player.Pitch;
    record.Volume = player.Volume;
    record.Loop = player.Loop;
    record.Frame = engine_.Get_Time().Frame;
    record.Game_Time = engine_.Get_Time().Game_Time;
    history_.push_back(std::move(record));
    // The 257th play drops the oldest record, while play_count_ goes on to 257.
    if (history_.size() > kHistory_Limit)
        history_.pop_front();
    ++play_count_;
    last_clip_ = player.Clip;
}

size_t Audio_System::Count_In_History(const std::string& clip) const {
    return static_cast<size_t>(std::count_if(history_.begin(), history_.end(),
                                             [&](const Audio_Play_Record& r) { return r.Clip == clip; }));
}

size_t Audio_System::Playing_Count() const {
    size_t n = 0;
    for (const Ref<Audio_Player>& p : players_)
        if (p && p->Is_Playing())
            ++n;
    return n;
}

// Registered players stay and keep playing; only the records of past plays go.
void Audio_System::Clear_History() {
    history_.clear();
    play_count_ = 0;
    last_clip_.clear();
}

}  // namespace eng
