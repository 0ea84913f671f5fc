// Time: game time (clamped, scaled frame deltas) and real time, as of the current frame.
#pragma once

#include <cstdint>

namespace eng {

struct Time {
    static constexpr float kFixed_Delta = 0.02f;  // seconds per physics step
    static constexpr float kMax_Delta = 0.1f;     // frame deltas are clamped to this before scaling
    static constexpr int kMax_Fixed_Steps = 5;    // per frame, so a slow frame cannot spiral

    float Delta = 0;           // game seconds of this frame
    double Game_Time = 0;      // game seconds since start
    float Unscaled_Delta = 0;  // real seconds of this frame (unclamped)
    double Real_Time = 0;      // real seconds since start
    float Time_Scale = 1;
    uint64_t Frame = 0;  // frames ticked so far
    double Fixed_Accumulator = 0;
};

}  // namespace eng
