// Clip_Synth: makes every sound clip of the game in code at start-up, so the game ships no audio files.
// Supports: mono 16-bit clips at 44.1 kHz, seamless loops. Does not support: stereo, clips read from files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// One mono 16-bit clip.
struct Synth_Clip {
    std::string Name;
    int Sample_Rate = 44100;
    float Seconds = 0;           // Samples.size() / Sample_Rate
    bool Seamless_Loop = false;  // made to loop without a click at the seam
    std::vector<int16_t> Samples;
};

class Clip_Synth {
public:
    static constexpr int kSample_Rate = 44100;

    // The names of every clip this synthesizer makes, in a fixed order.
    static const std::vector<std::string>& Clip_Names();
    // Makes the named clip (deterministic: the same samples every run). An unknown name gives an
    // empty clip with that name.
    static Synth_Clip Make(const std::string& name);
    // All clips of Clip_Names().
    static std::vector<Synth_Clip> Make_All();
};

}  // namespace eng
