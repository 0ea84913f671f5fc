/*
 * Tracks the playback position of one clip without making sound itself. Awake registers the player
 * with the audio system, Play takes the clip's length from the library, and Advance then moves the
 * position until the clip ends or wraps.
 */
#include "engine/fx/Audio_Player.h"

#include <cmath>

#include "engine/fx/Audio_System.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/services/Log_Text.h"

namespace eng {

void Audio_Player::Describe(Field_List<Audio_Player>& f) {
    f("Clip", &Audio_Player::Clip);
    f("Volume", &Audio_Player::Volume);
    f("Pitch", &Audio_Player::Pitch);
    f("Loop", &Audio_Player::Loop);
    f("Play_On_Awake", &Audio_Player::Play_On_Awake);
    f.Operation("Play", &Audio_Player::Play);
    f.Operation("Stop", &Audio_Player::Stop);
}
ENG_REGISTER_COMPONENT(Audio_Player);

Audio_System& Audio_Player::System() {
    if (!system_)
        system_ = &Audio_System::Of(Get_Engine());
    return *system_;
}

void Audio_Player::Awake() {
    System().Add(*this);
    if (Play_On_Awake)
        Play();
}

void Audio_Player::Play() {
    if (!Is_Active_And_Enabled()) {
        Get_Engine().Log().Warning(Object().Name() + ": Audio_Player.Play(): cannot play \"" +
                                   Log_Text::Escaped(Clip) + "\" while the player is inactive or disabled");
        return;
    }
    if (Clip.empty()) {
        Get_Engine().Log().Warning(Object().Name() + ": Audio_Player.Play(): no clip set");
        return;
    }
    length_ = System().Clips().Length_Of(Clip);
    position_ = 0;
    playing_ = true;
    // Lets a restart be noticed even though playing_ was already true.
    ++play_serial_;
    System().Note_Play(*this);
}

void Audio_Player::Stop() {
    playing_ = false;
    position_ = 0;
}

void Audio_Player::Advance(float game_delta) {
    if (!playing_)
        return;
    // Sources on hidden objects go quiet, as they would on a device.
    if (!Is_Active_And_Enabled()) {
        Stop();
        return;
    }
    // At pitch 2, a 1/60 s frame moves the clip by 1/30 s; a negative pitch also plays forwards.
    position_ += game_delta * std::fabs(Pitch);
    if (Loop) {
        // The remainder keeps the overshoot: 0.55 in a 0.5 s clip becomes 0.05. A zero length
        // would yield NaN, hence the test.
        if (length_ > 0)
            position_ = std::fmod(position_, length_);
    } else if (position_ >= length_ - 1e-5f) {
        position_ = length_;
        playing_ = false;
    }
}

}  // namespace eng
