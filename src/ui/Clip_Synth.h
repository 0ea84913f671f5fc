// Clip_Synth: the recipes of every sound clip of the game, made in code, so the game ships no audio files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/fx/Audio_Clip_Library.h"

namespace neon {

// One mono 16-bit clip.
struct Synth_Clip {
    std::string Name;
    int Sample_Rate = 44100;
    float Seconds = 0;           // Samples.size() / Sample_Rate
    bool Seamless_Loop = false;  // made to loop without a click at the seam
    std::vector<int16_t> Samples;
};

// Shared by every target: the engine learns each clip's exact length from here, on the headless
// backend too, and a sounding backend asks the clip library for the samples.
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
    // Declares every clip to `library` with its exact length; the samples are made only when a
    // backend first asks for them.
    static void Declare_All(eng::Audio_Clip_Library& library);
    // The length of a clip made `seconds` long: a whole number of samples.
    static float Exact_Seconds(float seconds);
};

}  // namespace neon
