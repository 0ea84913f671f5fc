/*
 * Looks up fixed pulse tables by haptic type and releases their pulses as the caller's clock
 * reaches them. Request turns each pulse's start offset into an absolute time, and Due takes the
 * pulses whose time has come out of the queue.
 */
#include "backends/sdl2/Rumble_Pattern.h"

#include <algorithm>

namespace eng {

const std::vector<Rumble_Pulse>& Rumble_Pattern::Pulses(Haptic_Type type) {
    static const std::vector<Rumble_Pulse> success = {{0.0f, 0.2f, 0.5f, 0.06f}, {0.12f, 0.35f, 0.9f, 0.09f}};
    static const std::vector<Rumble_Pulse> light = {{0.0f, 0.0f, 0.35f, 0.03f}};
    static const std::vector<Rumble_Pulse> rigid = {{0.0f, 0.7f, 1.0f, 0.045f}};
    static const std::vector<Rumble_Pulse> failure = {{0.0f, 1.0f, 0.4f, 0.16f}, {0.24f, 1.0f, 0.4f, 0.26f}};
    switch (type) {
        case Haptic_Type::Success: return success;
        case Haptic_Type::Light_Impact: return light;
        case Haptic_Type::Rigid_Impact: return rigid;
        case Haptic_Type::Failure: return failure;
    }
    // Reached only by a value outside the four cases.
    return light;
}

void Rumble_Scheduler::Request(Haptic_Type type, double now) {
    pending_.clear();
    for (const auto& p : Rumble_Pattern::Pulses(type)) pending_.push_back({now + p.Start, p});
}

std::vector<Rumble_Pulse> Rumble_Scheduler::Due(double now) {
    std::vector<Rumble_Pulse> due;
    // The stable partition keeps due pulses in table order, which is by start time, and leaves
    // later ones queued.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [now](const Timed& t) { return t.At <= now; });
    for (auto it = pending_.begin(); it != split; ++it) due.push_back(it->Pulse);
    pending_.erase(pending_.begin(), split);
    return due;
}

}  // namespace eng
