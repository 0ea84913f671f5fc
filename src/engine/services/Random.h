// Random: the one seedable generator of game chance.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // Integer in [min, max_exclusive); min when the range is empty.
    int Range(int min, int max_exclusive) {
        if (max_exclusive <= min)
            return min;
        // Our own rejection draw: std::uniform_int_distribution differs between standard
        // libraries, and the web build must draw the same numbers as the desktop for a seed.
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max_exclusive) - min);
        const uint64_t limit =
            std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
        uint64_t draw;
        do {
            draw = gen_();
        } while (draw >= limit);
        return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
    }
    // Float in [min, max_inclusive].
    float Range(float min, float max_inclusive) {
        if (max_inclusive <= min)
            return min;
        // Rounding of the sum can pass the upper bound by an ulp when Value() is near 1.
        return std::min(min + (max_inclusive - min) * Value(), max_inclusive);
    }
    // Float in [0, 1].
    float Value() { return static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1); }

private:
    std::mt19937_64 gen_;
};

}  // namespace eng
