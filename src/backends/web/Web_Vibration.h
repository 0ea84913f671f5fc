// Web_Vibration: the haptics sink of the browser, on navigator.vibrate. Supports: a vibration pattern
// of its own for each of the four haptic types, once the player has touched the page (browsers refuse
// vibration before that). Does not support: intensity (phones vibrate at one strength), iOS Safari
// (no vibration API: a request is then only recorded by the engine's Haptics service).
#pragma once

#include <vector>

#include "engine/fx/Haptics.h"

namespace eng {

class Web_Vibration final : public Haptics_Sink {
public:
    // Alternating on and off times in milliseconds, starting with on.
    static const std::vector<int>& Pattern(Haptic_Type type);
    void Play(Haptic_Type type) override;
    // Requests that reached navigator.vibrate (and were accepted by it).
    int Played() const { return played_; }

private:
    int played_ = 0;
};

}  // namespace eng
