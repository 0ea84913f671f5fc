/*
 * Builds short sound clips from formulas. A name selects a builder, which packs oscillators,
 * filters and noise into a voice, a function from time in seconds to a level, and hands it to
 * Render. Render samples the voice at the clip rate, crossfades the seam of loops, scales the peak
 * and converts to 16 bits. Voices that hold filters, noise or a phase advance one step per call,
 * so they must be called once per sample in rising time. A new clip needs a builder, a branch in
 * Make and an entry in Clip_Names.
 */
#include "backends/openal/Clip_Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kRate = static_cast<float>(Clip_Synth::kSample_Rate);

// A small fixed-seed noise source, so that every run makes the same clips.
struct Noise {
    uint32_t State;
    // Xorshift maps zero to zero, so a zero seed becomes 1; otherwise Next would return -1 on
    // every call.
    explicit Noise(uint32_t seed) : State(seed ? seed : 1u) {}
    float Next() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return static_cast<float>(State) / 2147483648.0f - 1.0f;
    }
};

// One-pole low-pass; `cutoff` in Hz.
struct Low_Pass {
    float Alpha, Y = 0;
    // Alpha is the share of the gap to the input closed per sample: 180 Hz gives 1 - exp(-0.0256),
    // about 0.025, and higher cutoffs follow the input faster.
    explicit Low_Pass(float cutoff) : Alpha(1.0f - std::exp(-kTau * cutoff / kRate)) {}
    float operator()(float x) { return Y += Alpha * (x - Y); }
};

// Band-pass as the difference of two low-passes.
struct Band_Pass {
    Low_Pass Hi, Lo;
    Band_Pass(float low, float high) : Hi(high), Lo(low) {}
    // Both filters must see every sample; what lies well below both cutoffs passes each alike and
    // cancels in the subtraction.
    float operator()(float x) { return Hi(x) - Lo(x); }
};

float Exp_Decay(float t, float time_constant) {
    return std::exp(-t / time_constant);
}

// Attack-release window that is zero at both ends of [0, length].
float Window(float t, float length, float attack, float release) {
    if (t < 0 || t > length)
        return 0;
    // A zero attack or release skips that ramp, which also avoids dividing by zero, so the window
    // then starts or ends at full level.
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    float r = release > 0 ? std::min(1.0f, (length - t) / release) : 1.0f;
    return a * r;
}

// A struck, bell-like tone: partials with their own decay. `ratios` are frequency multiples.
float Bell(float t, float freq, std::initializer_list<float> ratios, float decay) {
    // Silence before the strike lets callers delay a tone by passing t minus its start time.
    if (t < 0)
        return 0;
    float s = 0, weight = 1;
    for (float r : ratios) {
        // Dividing the decay by the ratio makes higher partials die sooner: with decay 0.12, the
        // 2.76 partial has a time constant of about 0.043 s.
        s += weight * std::sin(kTau * freq * r * t) * Exp_Decay(t, decay / r);
        weight *= 0.55f;
    }
    // A ramp over the first 0.5 ms, about 22 samples, softens the onset.
    return s * std::min(1.0f, t * 2000.0f);
}

using Voice = std::function<float(float t)>;

Synth_Clip Render(const std::string& name, float seconds, bool loop, const Voice& voice) {
    Synth_Clip clip;
    clip.Name = name;
    clip.Sample_Rate = Clip_Synth::kSample_Rate;
    const size_t n = static_cast<size_t>(std::lround(seconds * kRate));
    // Taken from the rounded sample count, not from the request, so that length and samples agree.
    clip.Seconds = n / kRate;
    clip.Seamless_Loop = loop;
    std::vector<float> buf(n);
    for (size_t i = 0; i < n; ++i) buf[i] = voice(i / kRate);
    if (loop) {
        // Fold the tail over the head so the last sample flows into the first.
        const size_t fade = std::min(n / 4, static_cast<size_t>(0.08f * kRate));
        std::vector<float> extra(fade);
        // These samples continue past the end, so this must run after the main pass, while the
        // voice's filters and noise stand at sample n.
        for (size_t i = 0; i < fade; ++i) extra[i] = voice((n + i) / kRate);
        for (size_t i = 0; i < fade; ++i) {
            const float w = static_cast<float>(i) / fade;
            // At i = 0 the weight w is 0, so the head starts with the very sample that would have
            // followed buf[n - 1], then blends back into its own sound.
            buf[i] = buf[i] * w + extra[i] * (1.0f - w);
        }
    }
    float peak = 0;
    for (float v : buf) peak = std::max(peak, std::fabs(v));
    // The loudest sample lands at 0.7 of full scale, about 22937, and a silent buffer gets gain 0
    // instead of a division by zero. Because of this scaling, the factors inside a voice set only
    // the balance between its parts, not the clip's loudness.
    const float gain = peak > 0 ? 0.7f / peak : 0.0f;
    clip.Samples.resize(n);
    for (size_t i = 0; i < n; ++i)
        clip.Samples[i] =
            static_cast<int16_t>(std::lround(std::clamp(buf[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return clip;
}

// The voices are stateful filters fed in time order, so each clip owns its own state.
Synth_Clip Heater_Hiss() {
    Noise noise(11);
    Band_Pass hiss(900, 5000);
    Low_Pass roar(180);
    return Render("heater_hiss", 1.5f, true, [=](float t) mutable {
        const float n = noise.Next();
        // Over 1.5 s this makes 10.5 cycles, so the flutter does not meet itself at the seam; the
        // crossfade in Render hides the jump.
        const float flutter = 0.85f + 0.15f * std::sin(kTau * 7.0f * t);
        return 0.55f * hiss(n) * flutter + 1.6f * roar(n);
    });
}

Synth_Clip Spray() {
    Noise noise(23);
    Band_Pass hiss(2500, 11000);
    return Render("spray", 1.2f, true, [=](float t) mutable {
        const float pulse = 0.9f + 0.1f * std::sin(kTau * 13.0f * t);
        return hiss(noise.Next()) * pulse;
    });
}

Synth_Clip Neon_Buzz() {
    Noise noise(37);
    Low_Pass crackle(3000);
    return Render("neon_buzz", 1.6f, true, [=](float t) mutable {
        // Mains hum at 100 Hz with odd harmonics, the gas's buzz, and a faint crackle.
        float hum = 0;
        // The hum runs exactly 160 cycles in 1.6 s, so head and tail are in phase and the
        // crossfade does not thin it out.
        for (int h = 1; h <= 9; h += 2) hum += std::sin(kTau * 100.0f * h * t) / h;
        // About 2% of noise values exceed 0.96; those samples let the crackle through at full
        // level, the others at 0.15.
        const float c = crackle(noise.Next()) * (noise.Next() > 0.96f ? 1.0f : 0.15f);
        return 0.7f * hum + 0.5f * c;
    });
}

Synth_Clip Glass_Touch() {
    return Render("glass_touch", 0.45f, false, [](float t) {
        return Bell(t, 2350.0f, {1.0f, 2.76f, 5.4f}, 0.12f) * Window(t, 0.45f, 0.0f, 0.05f);
    });
}

Synth_Clip Glass_Burst() {
    Noise noise(41);
    Band_Pass crack(1200, 9000);
    return Render("glass_burst", 1.1f, false, [=](float t) mutable {
        const float crash = crack(noise.Next()) * Exp_Decay(t, 0.18f);
        // A handful of falling shards: short clinks at pseudo-random times and pitches.
        float clinks = 0;
        for (int k = 0; k < 7; ++k) {
            // Sines of k scatter the values yet repeat on every run. The shift is at most 0.03 s
            // either way against a spacing of 0.13 s, so shards keep their order; pitches stay
            // within 1900 to 3700 Hz.
            const float at = 0.05f + 0.13f * k + 0.03f * std::sin(k * 12.9898f);
            const float f = 2800.0f + 900.0f * std::sin(k * 78.233f);
            clinks += 0.35f * Bell(t - at, f, {1.0f, 2.4f}, 0.05f);
        }
        return (crash + clinks) * Window(t, 1.1f, 0.0f, 0.1f);
    });
}

Synth_Clip Pop(const std::string& name, float seconds, float sparkle) {
    Noise noise(53);
    Band_Pass fizz(4000, 12000);
    return Render(name, seconds, false, [=, phase = 0.0f](float t) mutable {
        const float f = 900.0f * std::exp(-t * 25.0f) + 180.0f;
        // The pitch falls from 1080 Hz towards 180 Hz, so phase is summed sample by sample;
        // multiplying the current f by t would bend the pitch wrongly.
        phase += kTau * f / kRate;
        const float body = std::sin(phase) * Exp_Decay(t, 0.03f);
        const float air = sparkle * fizz(noise.Next()) * Exp_Decay(t, 0.12f);
        return (body + air) * Window(t, seconds, 0.001f, 0.02f);
    });
}

Synth_Clip Coins() {
    return Render("coins", 0.6f, false, [](float t) {
        const float a = Bell(t, 1975.5f, {1.0f, 2.0f, 3.0f}, 0.15f);
        const float b = Bell(t - 0.09f, 2637.0f, {1.0f, 2.0f, 3.0f}, 0.18f);
        return (a + b) * Window(t, 0.6f, 0.0f, 0.06f);
    });
}

// Notes of a rising arpeggio, each a struck tone that rings under the next.
float Arpeggio(float t, std::initializer_list<float> notes, float step, float decay) {
    float s = 0;
    int i = 0;
    // Note i starts at i * step, and Bell keeps it silent until then. In Sale, the offset of 0.12
    // and step of 0.08 start the notes at 0.12, 0.20, 0.28 and 0.36 s.
    for (float f : notes) s += Bell(t - step * i++, f, {1.0f, 2.0f, 4.0f}, decay);
    return s;
}

Synth_Clip Sale() {
    return Render("sale", 1.0f, false, [](float t) {
        const float ding = Bell(t, 3135.9f, {1.0f, 2.0f}, 0.3f);
        const float run = Arpeggio(t - 0.12f, {523.3f, 659.3f, 784.0f, 1046.5f}, 0.08f, 0.25f);
        return (0.7f * ding + run) * Window(t, 1.0f, 0.0f, 0.1f);
    });
}

Synth_Clip Buy() {
    return Render("buy", 0.55f, false, [](float t) {
        return Arpeggio(t, {659.3f, 880.0f, 1318.5f}, 0.07f, 0.12f) * Window(t, 0.55f, 0.0f, 0.06f);
    });
}

Synth_Clip Click() {
    Noise noise(61);
    return Render("click", 0.06f, false, [=](float t) mutable {
        const float tick = std::sin(kTau * 1700.0f * t) * Exp_Decay(t, 0.008f);
        return (tick + 0.3f * noise.Next() * Exp_Decay(t, 0.003f)) * Window(t, 0.06f, 0.0f, 0.01f);
    });
}

Synth_Clip Cheer() {
    Noise noise(71);
    Band_Pass voices(300, 3200);
    Low_Pass wobble(3);
    // A second source keeps the slow waver independent of the noise that forms the voices.
    Noise wobble_src(73);
    return Render("cheer", 1.8f, false, [=](float t) mutable {
        // A crowd: voiced band of noise whose loudness rises, wavers and fades.
        const float swell = Window(t, 1.8f, 0.15f, 0.9f);
        // The 3 Hz filter leaves only a faint drift of the noise, hence the factor 4 around a base
        // of 0.7.
        const float waver = 0.7f + 4.0f * wobble(wobble_src.Next());
        const float vowel = 0.6f + 0.4f * std::sin(kTau * 5.0f * t + std::sin(kTau * 1.3f * t));
        return voices(noise.Next()) * swell * waver * vowel;
    });
}

Synth_Clip New_Item() {
    return Render("new_item", 1.1f, false, [](float t) {
        const float shimmer = Arpeggio(t, {1046.5f, 1318.5f, 1568.0f, 2093.0f, 2637.0f}, 0.06f, 0.35f);
        // The pad is a plain sine without decay, so it needs its own window to swell in and fade.
        const float pad = 0.3f * std::sin(kTau * 523.3f * t) * Window(t, 1.1f, 0.05f, 0.6f);
        return (shimmer + pad) * Window(t, 1.1f, 0.0f, 0.15f);
    });
}

Synth_Clip Level_Unlock() {
    return Render("level_unlock", 1.0f, false, [](float t) {
        const float run = Arpeggio(t, {392.0f, 523.3f, 659.3f}, 0.11f, 0.2f);
        // The chord enters at 0.33 s, three steps of 0.11, just where a fourth note of the run
        // would fall.
        const float chord = Bell(t - 0.33f, 784.0f, {1.0f, 1.26f, 1.5f, 2.0f}, 0.5f);
        return (run + chord) * Window(t, 1.0f, 0.0f, 0.12f);
    });
}

}  // namespace

const std::vector<std::string>& Clip_Synth::Clip_Names() {
    static const std::vector<std::string> names = {
        "heater_hiss", "spray", "neon_buzz", "glass_touch", "glass_burst", "pop",      "confetti_pop",
        "coins",       "sale",  "buy",       "click",       "cheer",       "new_item", "level_unlock"};
    return names;
}

// Nothing is cached: each call renders the clip again from fresh seeds and filter states.
Synth_Clip Clip_Synth::Make(const std::string& name) {
    if (name == "heater_hiss")
        return Heater_Hiss();
    if (name == "spray")
        return Spray();
    if (name == "neon_buzz")
        return Neon_Buzz();
    if (name == "glass_touch")
        return Glass_Touch();
    if (name == "glass_burst")
        return Glass_Burst();
    if (name == "pop")
        return Pop("pop", 0.18f, 0.2f);
    if (name == "confetti_pop")
        return Pop("confetti_pop", 0.45f, 1.0f);
    if (name == "coins")
        return Coins();
    if (name == "sale")
        return Sale();
    if (name == "buy")
        return Buy();
    if (name == "click")
        return Click();
    if (name == "cheer")
        return Cheer();
    if (name == "new_item")
        return New_Item();
    if (name == "level_unlock")
        return Level_Unlock();
    Synth_Clip empty;
    empty.Name = name;
    return empty;
}

std::vector<Synth_Clip> Clip_Synth::Make_All() {
    std::vector<Synth_Clip> all;
    for (const auto& n : Clip_Names()) all.push_back(Make(n));
    return all;
}

}  // namespace eng
