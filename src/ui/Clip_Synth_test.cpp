/*
 * Makes clips with the synthesizer and measures the raw samples, so the checks rest on numbers and
 * not on listening. Each clip's length, loop flag, loudness and peak are compared with a table,
 * then its end is examined for a fade or a clean seam. The last tests make clips twice to compare
 * them, and ask the clip library for the same clips to see that both routes agree.
 */
#include "ui/Clip_Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/services/Engine_Log.h"

namespace neon {
namespace {

// Root mean square of the samples in [begin, end), as a fraction of full scale: a run of samples
// all at 16384 gives 0.5. An empty range gives 0 instead of dividing by zero.
double Rms(const std::vector<int16_t>& s, size_t begin, size_t end) {
    double sum = 0;
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
    return end > begin ? std::sqrt(sum / (end - begin)) / 32768.0 : 0.0;
}

TEST(Clip_Synth, Every_Clip_Is_Audible_Of_Its_Length_And_Unclipped) {
    const struct {
        const char* Name;
        float Seconds;
        bool Loop;
    } expected[] = {
        {"heater_hiss", 1.5f, true},    {"spray", 1.2f, true},         {"neon_buzz", 1.6f, true},
        {"glass_touch", 0.45f, false},  {"glass_burst", 1.1f, false},  {"pop", 0.18f, false},
        {"confetti_pop", 0.45f, false}, {"coins", 0.6f, false},        {"sale", 1.0f, false},
        {"buy", 0.55f, false},          {"click", 0.06f, false},       {"cheer", 1.8f, false},
        {"new_item", 1.1f, false},      {"level_unlock", 1.0f, false},
    };
    // The loop below visits only the table's rows, so this size check is what catches a clip added
    // to the synthesizer without a row here.
    ASSERT_EQ(Clip_Synth::Clip_Names().size(), std::size(expected));
    for (const auto& e : expected) {
        const Synth_Clip c = Clip_Synth::Make(e.Name);
        SCOPED_TRACE(e.Name);
        EXPECT_EQ(c.Sample_Rate, Clip_Synth::kSample_Rate);
        // Rounded to the nearest whole sample: 0.45 s at 44100 Hz is 19845 samples.
        EXPECT_EQ(c.Samples.size(), static_cast<size_t>(std::lround(e.Seconds * c.Sample_Rate)));
        EXPECT_NEAR(c.Seconds, e.Seconds, 1e-4f);
        EXPECT_EQ(c.Seamless_Loop, e.Loop);
        EXPECT_GT(Rms(c.Samples, 0, c.Samples.size()), 0.02);
        int peak = 0;
        for (int16_t v : c.Samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LE(peak, 32767 * 0.71);  // normalised with headroom, never hard-clipped
        EXPECT_GT(peak, 32767 * 0.69);
    }
}

TEST(Clip_Synth, One_Shots_Fade_Out_And_Loops_Join_Without_A_Click) {
    for (const auto& c : Clip_Synth::Make_All()) {
        SCOPED_TRACE(c.Name);
        const size_t n = c.Samples.size();
        if (c.Seamless_Loop) {
            // The jump from the last sample to the first is no larger than ordinary steps.
            int max_step = 0;
            for (size_t i = 1; i < n; ++i)
                max_step = std::max(max_step, std::abs(c.Samples[i] - c.Samples[i - 1]));
            EXPECT_LE(std::abs(c.Samples.front() - c.Samples.back()), max_step);
        } else {
            EXPECT_LT(std::abs(c.Samples.back()), 200);
            // The last fiftieth of the clip, 396 of 19845 samples for a 0.45 s clip, must have
            // less than half the loudness of the whole.
            EXPECT_LT(Rms(c.Samples, n - n / 50, n), Rms(c.Samples, 0, n) * 0.5);
        }
    }
}

TEST(Clip_Synth, Is_Deterministic_And_Unknown_Names_Are_Empty) {
    EXPECT_EQ(Clip_Synth::Make("cheer").Samples, Clip_Synth::Make("cheer").Samples);
    const Synth_Clip none = Clip_Synth::Make("no_such_clip");
    EXPECT_TRUE(none.Samples.empty());
    EXPECT_EQ(none.Name, "no_such_clip");
}

TEST(Clip_Synth, Declares_Exact_Lengths_And_Makes_Samples_Only_On_Demand) {
    eng::Engine_Log log;
    eng::Audio_Clip_Library library(log);
    Clip_Synth::Declare_All(library);
    ASSERT_EQ(library.Names(), Clip_Synth::Clip_Names());
    for (const auto& name : Clip_Synth::Clip_Names()) {
        const Synth_Clip made = Clip_Synth::Make(name);
        // Compared exactly, without a tolerance: the declared length must be the very float that
        // the made clip carries.
        EXPECT_EQ(library.Length_Of(name), made.Seconds) << name;
        const eng::Audio_Clip_Samples* samples = library.Samples_Of(name);
        ASSERT_TRUE(samples);
        EXPECT_EQ(samples->Samples, made.Samples) << name;
        EXPECT_EQ(library.Samples_Of(name), samples);  // made once, then kept
    }
    EXPECT_EQ(library.Samples_Of("no_such_clip"), nullptr);
}

}  // namespace
}  // namespace neon
