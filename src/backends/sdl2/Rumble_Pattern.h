// Rumble_Pattern: the controller rumble felt for each haptic pattern type, as timed motor pulses. Supports:
// the four pattern types. Does not support: amplitude curves within a pulse.
#pragma once

#include <vector>

#include "engine/fx/Haptics.h"

namespace eng {

struct Rumble_Pulse {
    float Start = 0;     // seconds after the request
    float Low = 0;       // low-frequency (heavy) motor, 0..1
    float High = 0;      // high-frequency (light) motor, 0..1
    float Duration = 0;  // seconds
};

class Rumble_Pattern {
public:
    // Success: two rising taps. Light impact: one short light tap. Rigid impact: one hard knock.
    // Failure: two long heavy buzzes.
    static const std::vector<Rumble_Pulse>& Pulses(Haptic_Type type);
};

// Plays requested patterns against a clock: which motor strengths are due now.
class Rumble_Scheduler {
public:
    // Queues the pattern's pulses from `now` (seconds). A new request replaces what was pending.
    void Request(Haptic_Type type, double now);
    // The pulses that became due at or before `now`, oldest first; each is returned once.
    std::vector<Rumble_Pulse> Due(double now);
    bool Idle() const { return pending_.empty(); }

private:
    struct Timed {
        double At;
        Rumble_Pulse Pulse;
    };
    std::vector<Timed> pending_;
};

}  // namespace eng
