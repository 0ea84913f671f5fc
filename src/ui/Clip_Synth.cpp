/*
 * Computes sound clips from a table of recipes, each with a name, a length, a loop flag and a
 * function that builds its voice. Making a clip builds a fresh voice, asks it for one value per
 * sample in time order, blends the ends if the clip loops, then scales to a common peak and
 * converts to 16 bits. Noise seeds are fixed and filter state lives inside the voice, so repeated
 * calls give equal samples. Lookup, the name list and the library declarations read the same
 * table.
 */
#include "ui/Clip_Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace neon {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kRate = static_cast<float>(Clip_Synth::kSample_Rate);

// A small fixed-seed noise source, so that every run makes the same clips.
struct Noise {
    uint32_t State;
    // The shifts and xors in Next turn a zero state into zero forever, so a zero seed is replaced
    // by 1.
    explicit Noise(uint32_t seed) : State(seed ? seed : 1u) {}
    float Next() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        // Maps the 32-bit state to -1..1: a state of 3221225472 gives 1.5 - 1 = 0.5.
        return static_cast<float>(State) / 2147483648.0f - 1.0f;
    }
};

// One-pole low-pass; `cutoff` in Hz.
struct Low_Pass {
    float Alpha, Y = 0;
    // Alpha is the share of the gap to the input closed per sample, between 0 and 1 for a positive
    // cutoff. It assumes exactly one call per sample at kRate.
    explicit Low_Pass(float cutoff) : Alpha(1.0f - std::exp(-kTau * cutoff / kRate)) {}
    float operator()(float x) { return Y += Alpha * (x - Y); }
};

// Band-pass as the difference of two low-passes.
struct Band_Pass {
    Low_Pass Hi, Lo;
    Band_Pass(float low, float high) : Hi(high), Lo(low) {}
    // Both filters must see each sample, since each carries its own running value.
    float operator()(float x) { return Hi(x) - Lo(x); }
};

float Exp_Decay(float t, float time_constant) { return std::exp(-t / time_constant); }

// Attack-release window that is zero at both ends of [0, length].
float Window(float t, float length, float attack, float release) {
    if (t < 0 || t > length)
        return 0;
    // Zero attack or release means no ramp and also avoids dividing by zero. With length 0.45 and
    // release 0.05, t = 0.425 gives 0.025 / 0.05 = 0.5.
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    float r = release > 0 ? std::min(1.0f, (length - t) / release) : 1.0f;
    return a * r;
}

// A struck, bell-like tone: partials with their own decay. `ratios` are frequency multiples.
float Bell(float t, float freq, std::initializer_list<float> ratios, float decay) {
    // Silence before zero lets callers delay a tone by passing t minus its start time.
    if (t < 0)
        return 0;
    float s = 0, weight = 1;
    for (float r : ratios) {
        // Higher partials fade sooner: with decay 0.15, the partial at ratio 2 has a time constant
        // of 0.075. Their weights fall 1, 0.55, 0.3025.
        s += weight * std::sin(kTau * freq * r * t) * Exp_Decay(t, decay / r);
        weight *= 0.55f;
    }
    // A 0.5 ms ramp softens the onset.
    return s * std::min(1.0f, t * 2000.0f);
}

using Voice = std::function<float(float t)>;

// Samples of a clip that is exactly Clip_Synth::Exact_Seconds(seconds) long, normalised to a peak of 0.7.
std::vector<int16_t> Render(float seconds, bool loop, const Voice& voice) {
    // Rounded as in Exact_Seconds, so the stated length and the sample count agree.
    const size_t n = static_cast<size_t>(std::lround(seconds * kRate));
    std::vector<float> buf(n);
    for (size_t i = 0; i < n; ++i) buf[i] = voice(i / kRate);
    if (loop) {
        // Fold the tail over the head so the last sample flows into the first.
        const size_t fade = std::min(n / 4, static_cast<size_t>(0.08f * kRate));
        std::vector<float> extra(fade);
        // The same voice runs on past the end, so this must follow the main loop: its filters and
        // noise continue from sample n - 1.
        for (size_t i = 0; i < fade; ++i) extra[i] = voice((n + i) / kRate);
        for (size_t i = 0; i < fade; ++i) {
            const float w = static_cast<float>(i) / fade;
            // At i = 0 the weight is 0 and the first sample becomes the one that would have
            // followed the last, which closes the loop; the original head then fades in.
            buf[i] = buf[i] * w + extra[i] * (1.0f - w);
        }
    }
    float peak = 0;
    for (float v : buf) peak = std::max(peak, std::fabs(v));
    // A peak of 2 gives a gain of 0.35. A silent buffer gets 0 instead of a division by zero.
    const float gain = peak > 0 ? 0.7f / peak : 0.0f;
    std::vector<int16_t> samples(n);
    for (size_t i = 0; i < n; ++i)
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(buf[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return samples;
}

// The voices are stateful filters fed in time order, so each clip's voice owns its own state.
Voice Heater_Hiss(float) {
    Noise noise(11);
    Band_Pass hiss(900, 5000);
    Low_Pass roar(180);
    return [=](float t) mutable {
        // One noise value feeds both filters, so hiss and roar come from the same source.
        const float n = noise.Next();
        const float flutter = 0.85f + 0.15f * std::sin(kTau * 7.0f * t);
        return 0.55f * hiss(n) * flutter + 1.6f * roar(n);
    };
}

Voice Spray(float) {
    Noise noise(23);
    Band_Pass hiss(2500, 11000);
    return [=](float t) mutable {
        const float pulse = 0.9f + 0.1f * std::sin(kTau * 13.0f * t);
        return hiss(noise.Next()) * pulse;
    };
}

Voice Neon_Buzz(float) {
    Noise noise(37);
    Low_Pass crackle(3000);
    return [=](float t) mutable {
        // Mains hum at 100 Hz with odd harmonics, the gas's buzz, and a faint crackle.
        float hum = 0;
        // h runs over 1, 3, 5, 7, 9, giving 100 to 900 Hz at amplitudes 1/h.
        for (int h = 1; h <= 9; h += 2) hum += std::sin(kTau * 100.0f * h * t) / h;
        // The noise exceeds 0.96 for about 2% of samples; those crackle at full strength, the rest
        // at 0.15.
        const float c = crackle(noise.Next()) * (noise.Next() > 0.96f ? 1.0f : 0.15f);
        return 0.7f * hum + 0.5f * c;
    };
}

Voice Glass_Touch(float seconds) {
    return [=](float t) {
        // The uneven ratios put the partials at 2350, 6486 and 12690 Hz, which sounds like glass
        // rather than a musical note.
        return Bell(t, 2350.0f, {1.0f, 2.76f, 5.4f}, 0.12f) * Window(t, seconds, 0.0f, 0.05f);
    };
}

Voice Glass_Burst(float seconds) {
    Noise noise(41);
    Band_Pass crack(1200, 9000);
    return [=](float t) mutable {
        const float crash = crack(noise.Next()) * Exp_Decay(t, 0.18f);
        // A handful of falling shards: short clinks at pseudo-random times and pitches.
        float clinks = 0;
        for (int k = 0; k < 7; ++k) {
            // The sine of k stands in for a random number and is the same on each call. The last
            // shard, k = 6, starts between 0.80 and 0.86 s, before the 1.1 s clip ends.
            const float at = 0.05f + 0.13f * k + 0.03f * std::sin(k * 12.9898f);
            const float f = 2800.0f + 900.0f * std::sin(k * 78.233f);
            clinks += 0.35f * Bell(t - at, f, {1.0f, 2.4f}, 0.05f);
        }
        return (crash + clinks) * Window(t, seconds, 0.0f, 0.1f);
    };
}

Voice Pop(float seconds, float sparkle) {
    Noise noise(53);
    Band_Pass fizz(4000, 12000);
    return [=, phase = 0.0f](float t) mutable {
        const float f = 900.0f * std::exp(-t * 25.0f) + 180.0f;
        // The pitch falls from 1080 Hz towards 180 Hz, so phase is summed step by step; computing
        // it as f * t would distort the sweep. This too needs one call per sample.
        phase += kTau * f / kRate;
        const float body = std::sin(phase) * Exp_Decay(t, 0.03f);
        const float air = sparkle * fizz(noise.Next()) * Exp_Decay(t, 0.12f);
        return (body + air) * Window(t, seconds, 0.001f, 0.02f);
    };
}
Voice Small_Pop(float seconds) { return Pop(seconds, 0.2f); }
Voice Confetti_Pop(float seconds) { return Pop(seconds, 1.0f); }

Voice Coins(float seconds) {
    return [=](float t) {
        const float a = Bell(t, 1975.5f, {1.0f, 2.0f, 3.0f}, 0.15f);
        const float b = Bell(t - 0.09f, 2637.0f, {1.0f, 2.0f, 3.0f}, 0.18f);
        return (a + b) * Window(t, seconds, 0.0f, 0.06f);
    };
}

// Notes of a rising arpeggio, each a struck tone that rings under the next.
float Arpeggio(float t, std::initializer_list<float> notes, float step, float decay) {
    float s = 0;
    int i = 0;
    // Note i starts at i * step, and earlier notes keep ringing beneath it.
    for (float f : notes) s += Bell(t - step * i++, f, {1.0f, 2.0f, 4.0f}, decay);
    return s;
}

Voice Sale(float seconds) {
    return [=](float t) {
        const float ding = Bell(t, 3135.9f, {1.0f, 2.0f}, 0.3f);
        // The run starts 0.12 s after the ding, so its fourth note enters at 0.12 + 3 * 0.08 =
        // 0.36 s.
        const float run = Arpeggio(t - 0.12f, {523.3f, 659.3f, 784.0f, 1046.5f}, 0.08f, 0.25f);
        return (0.7f * ding + run) * Window(t, seconds, 0.0f, 0.1f);
    };
}

Voice Buy(float seconds) {
    return [=](float t) {
        return Arpeggio(t, {659.3f, 880.0f, 1318.5f}, 0.07f, 0.12f) * Window(t, seconds, 0.0f, 0.06f);
    };
}

Voice Click(float seconds) {
    Noise noise(61);
    return [=](float t) mutable {
        const float tick = std::sin(kTau * 1700.0f * t) * Exp_Decay(t, 0.008f);
        return (tick + 0.3f * noise.Next() * Exp_Decay(t, 0.003f)) * Window(t, seconds, 0.0f, 0.01f);
    };
}

Voice Cheer(float seconds) {
    Noise noise(71);
    Band_Pass voices(300, 3200);
    Low_Pass wobble(3);
    // A second source keeps the loudness changes independent of the noise that makes the voices.
    Noise wobble_src(73);
    return [=](float t) mutable {
        // A crowd: voiced band of noise whose loudness rises, wavers and fades.
        const float swell = Window(t, seconds, 0.15f, 0.9f);
        // A 3 Hz low-pass leaves very little of the noise, hence the factor of 4.
        const float waver = 0.7f + 4.0f * wobble(wobble_src.Next());
        const float vowel = 0.6f + 0.4f * std::sin(kTau * 5.0f * t + std::sin(kTau * 1.3f * t));
        return voices(noise.Next()) * swell * waver * vowel;
    };
}

Voice New_Item(float seconds) {
    return [=](float t) {
        const float shimmer = Arpeggio(t, {1046.5f, 1318.5f, 1568.0f, 2093.0f, 2637.0f}, 0.06f, 0.35f);
        const float pad = 0.3f * std::sin(kTau * 523.3f * t) * Window(t, seconds, 0.05f, 0.6f);
        return (shimmer + pad) * Window(t, seconds, 0.0f, 0.15f);
    };
}

Voice Level_Unlock(float seconds) {
    return [=](float t) {
        const float run = Arpeggio(t, {392.0f, 523.3f, 659.3f}, 0.11f, 0.2f);
        // Enters at 3 * 0.11 s, where the run's next note would fall. The ratios form a major
        // chord with its octave.
        const float chord = Bell(t - 0.33f, 784.0f, {1.0f, 1.26f, 1.5f, 2.0f}, 0.5f);
        return (run + chord) * Window(t, seconds, 0.0f, 0.12f);
    };
}

struct Recipe {
    const char* Name;
    float Seconds;
    bool Loop;
    // A function rather than a stored voice: filters and noise change while rendering, so each
    // rendering needs a new voice.
    Voice (*Make_Voice)(float seconds);
};

// Every clip of the game, in a fixed order.
constexpr Recipe kRecipes[] = {
    {"heater_hiss", 1.5f, true, &Heater_Hiss},
    {"spray", 1.2f, true, &Spray},
    {"neon_buzz", 1.6f, true, &Neon_Buzz},
    {"glass_touch", 0.45f, false, &Glass_Touch},
    {"glass_burst", 1.1f, false, &Glass_Burst},
    {"pop", 0.18f, false, &Small_Pop},
    {"confetti_pop", 0.45f, false, &Confetti_Pop},
    {"coins", 0.6f, false, &Coins},
    {"sale", 1.0f, false, &Sale},
    {"buy", 0.55f, false, &Buy},
    {"click", 0.06f, false, &Click},
    {"cheer", 1.8f, false, &Cheer},
    {"new_item", 1.1f, false, &New_Item},
    {"level_unlock", 1.0f, false, &Level_Unlock},
};

const Recipe* Find(const std::string& name) {
    for (const Recipe& r : kRecipes)
        if (name == r.Name)
            return &r;
    return nullptr;
}

Synth_Clip Make_Clip(const Recipe& r) {
    Synth_Clip clip;
    clip.Name = r.Name;
    clip.Sample_Rate = Clip_Synth::kSample_Rate;
    clip.Seconds = Clip_Synth::Exact_Seconds(r.Seconds);
    clip.Seamless_Loop = r.Loop;
    clip.Samples = Render(r.Seconds, r.Loop, r.Make_Voice(r.Seconds));
    return clip;
}

}  // namespace

float Clip_Synth::Exact_Seconds(float seconds) { return std::lround(seconds * kRate) / kRate; }

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid.
const std::vector<std::string>& Clip_Synth::Clip_Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& r : kRecipes) out.emplace_back(r.Name);
        return out;
    }();
    return names;
}

// An unknown name is no error: the result carries the name and is otherwise left at its defaults.
Synth_Clip Clip_Synth::Make(const std::string& name) {
    if (const Recipe* r = Find(name))
        return Make_Clip(*r);
    Synth_Clip empty;
    empty.Name = name;
    return empty;
}

std::vector<Synth_Clip> Clip_Synth::Make_All() {
    std::vector<Synth_Clip> all;
    for (const Recipe& r : kRecipes) all.push_back(Make_Clip(r));
    return all;
}

void Clip_Synth::Declare_All(eng::Audio_Clip_Library& library) {
    for (const Recipe& r : kRecipes) {
        // The callback holds a pointer into the static table, which outlives this loop. Only the
        // length is computed here; samples are rendered when the callback runs, anew each time.
        const Recipe* recipe = &r;
        library.Declare(r.Name, Exact_Seconds(r.Seconds), [recipe] {
            return eng::Audio_Clip_Samples{kSample_Rate, Make_Clip(*recipe).Samples};
        });
    }
}

}  // namespace neon
