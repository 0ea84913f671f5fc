/*
 * Walks from a key's home slot, wrapping round, until the key or an empty slot turns up. Set keeps
 * at least half the slots empty, so every walk ends, and Erase closes gaps that would hide keys
 * behind them.
 */
#include "engine/physics/Pair_Table.h"

namespace eng {

uint32_t Pair_Table::Find(uint64_t key) const {
    if (slots_.empty())
        return None;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.Value == None)
            return None;
        if (s.Key == key)
            return s.Value;
    }
}

void Pair_Table::Set(uint64_t key, uint32_t value) {
    // With 64 slots the 32nd entry still fits; at 32 entries the next call doubles the table
    // first, even to replace a value.
    if ((size_ + 1) * 2 > slots_.size())
        Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.Value == None) {
            s = {key, value};
            ++size_;
            return;
        }
        if (s.Key == key) {
            s.Value = value;
            return;
        }
    }
}

void Pair_Table::Erase(uint64_t key) {
    if (slots_.empty())
        return;
    const size_t mask = slots_.size() - 1;
    size_t i = Home(key);
    while (slots_[i].Value != None && slots_[i].Key != key) i = (i + 1) & mask;
    if (slots_[i].Value == None)
        return;
    // Pull later entries of the probe run back into the hole, so lookups need no tombstones.
    size_t hole = i;
    for (size_t j = (i + 1) & mask; slots_[j].Value != None; j = (j + 1) & mask) {
        // With hole 62 and j 1 of 64 slots, home 0 stays and home 62 moves.
        const size_t home = Home(slots_[j].Key);
        // Movable when its home does not lie cyclically in (hole, j].
        const bool home_after_hole = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (!home_after_hole) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = Slot{};
    --size_;
}

void Pair_Table::Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    // The masks need a power of two.
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    size_ = 0;
    // Homes depend on the slot count, so entries are placed anew; Set recounts size_.
    for (const Slot& s : old)
        if (s.Value != None)
            Set(s.Key, s.Value);
}

}  // namespace eng
