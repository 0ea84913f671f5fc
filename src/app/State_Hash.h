// State_Hash: a 64-bit fingerprint of the game state, so two runs can be compared by one number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace neon {

class Game_App;

// FNV-1a over bytes: tiny, and the same on every compiler and platform.
class Fnv1a {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ULL;
        }
    }
    void Float(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    // The text and a terminator, so that "ab" + "c" and "a" + "bc" differ.
    void Text(const std::string& s) { Bytes(s.c_str(), s.size() + 1); }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ULL;
};

class State_Hash {
public:
    // Coins, level index, scene, crafting mode and progress, every tube bone's local transform and
    // every tube vertex colour, every item's state and the visible screens. Floats are hashed by
    // their bits: a run that differs in the last bit differs here, which is what a replay must show.
    static uint64_t Of(const Game_App& app);
    // Sixteen lower-case hex digits.
    static std::string Hex(uint64_t hash);
};

}  // namespace neon
