// Pair_Table: an open-addressing hash map from a pair of collider slots to the index of their contact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// Linear probing with backward-shift deletion, so a step that finds an existing contact costs one
// probe and no allocation. Keys are pairs (a, b) with a < b.
class Pair_Table {
public:
    static constexpr uint32_t None = UINT32_MAX;

    static uint64_t Key(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
    }
    // The value stored for `key`, or None.
    uint32_t Find(uint64_t key) const;
    // Stores `value` for `key` (replacing an earlier value).
    void Set(uint64_t key, uint32_t value);
    void Erase(uint64_t key);
    size_t Size() const { return size_; }

private:
    struct Slot {
        uint64_t Key = 0;
        uint32_t Value = None;  // None: empty
    };
    size_t Home(uint64_t key) const {
        uint64_t h = key * 0x9e3779b97f4a7c15ull;
        return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
    }
    void Grow();

    std::vector<Slot> slots_;
    size_t size_ = 0;
};

}  // namespace eng
