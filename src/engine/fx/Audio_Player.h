// Audio_Player: a component that plays one named clip with pitch, volume and looping; a backend voices it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

class Audio_System;

// The engine keeps the playback model: whether the clip plays, where it is, how often it
// started. A backend polls Audio_System::Players() each frame and starts its own voice whenever
// Play_Serial() changes, stops it when Is_Playing() turns false, and follows Pitch and Volume.
// Playback advances on game time at |Pitch| clip-seconds per second, so a non-looping clip
// stops by itself after length / pitch seconds. A player whose object is deactivated (or that
// is disabled) stops, and Play() on it does nothing but log.
class Audio_Player final : public Component {
    ENG_COMPONENT(Audio_Player)
public:
    std::string Clip;     // clip name, resolved in the Audio_Clip_Library
    float Volume = 1.0f;  // 0..1
    float Pitch = 1.0f;   // playback speed factor; also raises or lowers the tone
    bool Loop = false;
    bool Play_On_Awake = false;

    void Awake() override;

    // Starts the clip from its beginning (restarts it if it was playing) and records the play.
    void Play();
    // Stops at once; does nothing when not playing.
    void Stop();
    bool Is_Playing() const { return playing_; }

    // Seconds into the clip (in clip time, so at pitch 2 it moves twice as fast as game time).
    float Time() const { return position_; }
    // Length of the clip as last played (from the clip library).
    float Clip_Length() const { return length_; }
    // How many times Play() started the clip; a backend compares it with the value it saw last.
    uint64_t Play_Serial() const { return play_serial_; }

    // Moves playback on by `game_delta` seconds (Audio_System calls it once per frame).
    void Advance(float game_delta);

private:
    Audio_System& System();

    Audio_System* system_ = nullptr;  // the engine's, which outlives every component
    bool playing_ = false;
    float position_ = 0;
    float length_ = 0;
    uint64_t play_serial_ = 0;
};

}  // namespace eng
