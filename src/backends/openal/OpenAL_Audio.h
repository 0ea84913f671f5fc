// OpenAL_Audio: makes the engine's audio players heard through OpenAL Soft. Supports: every clip of the
// engine's clip library that has samples, play/stop/restart, pitch, volume, looping, mute and pause. Does not support: 3D positions,
// streaming, clips from files. Without an output device every call still works and nothing is heard.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/fx/Audio_Player.h"
#include "engine/scene/Ref.h"

namespace eng {

class Audio_Clip_Library;
class Audio_System;
class Engine_Log;

class OpenAL_Audio {
public:
    OpenAL_Audio() = default;
    ~OpenAL_Audio();
    OpenAL_Audio(const OpenAL_Audio&) = delete;
    OpenAL_Audio& operator=(const OpenAL_Audio&) = delete;

    // Opens the default output device. A clip's samples are made and uploaded when it first
    // plays, or before that on a Sync with one clip to spare. Clip lengths are the library's
    // concern: players stop on time even when silent. Returns whether a device opened;
    // false means silent play, with one log line saying so. `device` names an output device
    // (null: the default one).
    bool Open(Engine_Log& log, const char* device = nullptr);
    bool Has_Device() const { return context_ != nullptr; }

    // Brings the voices in line with the players; call once per frame after the engine's tick.
    void Sync(Audio_System& audio, bool muted, bool paused);

    // Voices currently sounding (0 without a device).
    int Sounding_Voices() const;

private:
    struct Voice {
        Ref<Audio_Player> Player;
        unsigned Source = 0;
        uint64_t Serial = 0;
    };
    Voice& Voice_For(Audio_Player& player);
    void Start(Voice& v, const Audio_Player& p, Audio_Clip_Library& clips);
    void Release(Voice& v);
    // The clip's buffer, its samples made and uploaded now if they were not; null for a clip that
    // is unknown or has no samples.
    const unsigned* Buffer_For(Audio_Clip_Library& clips, const std::string& name);
    // Makes the next declared clip that has samples and no buffer yet, if there is one.
    void Make_A_Waiting_Clip(Audio_Clip_Library& clips);

    void* device_ = nullptr;
    void* context_ = nullptr;
    Engine_Log* log_ = nullptr;
    std::unordered_map<std::string, unsigned> buffers_;
    size_t next_clip_ = 0;  // Names() before this index were offered to Make_A_Waiting_Clip
    std::vector<Voice> voices_;
    std::unordered_set<std::string> warned_;
    bool paused_ = false;
};

}  // namespace eng
