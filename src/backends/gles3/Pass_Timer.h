// Pass_Timer: how long each pass of the renderer takes, for the frame-rate report. Each mark waits for the
// GPU (glFinish), so it is switched on only when measuring; switched off it costs nothing.
#pragma once

#include <string>
#include <vector>

namespace eng {

class Pass_Timer {
public:
    struct Pass {
        std::string Name;
        double Seconds = 0;  // summed over every timed frame
        int Frames = 0;      // timed frames in which it ran (a kept scene is not drawn again)
        int Last_Frame = 0;  // the timed frame it last ran in
    };

    void Set_Enabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    // Starts a frame's timing: what follows until the first Mark belongs to that mark's pass.
    void Begin_Frame();
    // Finishes the GL work issued since the previous mark and adds its time to `pass`.
    void Mark(const char* pass);
    const std::vector<Pass>& Passes() const { return passes_; }
    int Frames() const { return frames_; }

private:
    bool enabled_ = false;
    double last_ = 0;
    int frames_ = 0;
    std::vector<Pass> passes_;  // in the order first seen
};

}  // namespace eng
