// Random: the one seedable generator of game chance.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // Integer in [min, max_exclusive); min when the range is empty.
    int Range(int min, int max_exclusive) {
        if (max_exclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, max_exclusive - 1)(gen_);
    }
    // Float in [min, max_inclusive].
    float Range(float min, float max_inclusive) {
        if (max_inclusive <= min) return min;
        return min + (max_inclusive - min) * Value();
    }
    // Float in [0, 1].
    float Value() { return static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1); }

private:
    std::mt19937_64 gen_;
};

}  // namespace eng
