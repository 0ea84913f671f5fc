#include "engine/physics/Contact_Set.h"

#include <algorithm>
#include <bit>

namespace eng {

Contact_Set::Contact* Contact_Set::Find(uint32_t a, uint32_t b) {
    const uint32_t i = index_.Find(Pair_Table::Key(a, b));
    return i == Pair_Table::None ? nullptr : &contacts_[i];
}

const Contact_Set::Contact* Contact_Set::Find(uint32_t a, uint32_t b) const {
    const uint32_t i = index_.Find(Pair_Table::Key(a, b));
    return i == Pair_Table::None ? nullptr : &contacts_[i];
}

Contact_Set::Contact& Contact_Set::Add(uint32_t a, uint32_t b, uint64_t step) {
    const uint32_t top = std::max(a, b);
    if (partners_.size() <= top)
        partners_.resize(top + 1);
    Contact c;
    c.A = std::min(a, b);
    c.B = top;
    c.Seen_Step = step;
    index_.Set(Pair_Table::Key(a, b), static_cast<uint32_t>(contacts_.size()));
    contacts_.push_back(c);
    partners_[a].push_back(b);
    partners_[b].push_back(a);
    ++untold_;
    sorted_valid_ = false;
    return contacts_.back();
}

void Contact_Set::Remove(uint32_t a, uint32_t b) {
    const uint64_t key = Pair_Table::Key(a, b);
    const uint32_t i = index_.Find(key);
    if (i == Pair_Table::None)
        return;
    untold_ -= Untold(contacts_[i]);
    sorted_valid_ = false;
    Unlink(a, b);
    Unlink(b, a);
    index_.Erase(key);
    // The last contact fills the hole.
    const uint32_t last = static_cast<uint32_t>(contacts_.size() - 1);
    if (i != last) {
        contacts_[i] = contacts_[last];
        index_.Set(Pair_Table::Key(contacts_[i].A, contacts_[i].B), i);
    }
    contacts_.pop_back();
}

void Contact_Set::Tell(Contact& c, uint32_t side) {
    const bool was_untold = Untold(c);
    (side == c.A ? c.Told_A : c.Told_B) = true;
    untold_ -= was_untold && !Untold(c);
}

const std::vector<uint32_t>& Contact_Set::Partners(uint32_t slot) const {
    static const std::vector<uint32_t> none;
    return slot < partners_.size() ? partners_[slot] : none;
}

void Contact_Set::Unlink(uint32_t from, uint32_t partner) {
    std::vector<uint32_t>& list = partners_[from];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == partner) {
            list[i] = list.back();
            list.pop_back();
            return;
        }
}

void Contact_Set::Sort_Keys(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch) {
    const size_t n = keys.size();
    if (n < 256) {
        // Too few to repay the passes' counters.
        std::sort(keys.begin(), keys.end());
    } else {
        // Slots are small numbers: the pair (low, high) is squeezed into 2 x `bits` bits, which a
        // few passes of 11-bit digits sort (least significant digit first, each pass stable).
        uint32_t widest = 0;
        for (uint64_t key : keys) widest = std::max({widest, Low(key), High(key)});
        const int bits = std::bit_width(widest);
        auto packed = [bits](uint64_t key) { return (uint64_t(Low(key)) << bits) | High(key); };
        constexpr int kDigit = 11;
        constexpr uint32_t kBuckets = 1u << kDigit;
        scratch.resize(n);
        uint32_t counts[kBuckets];
        for (int shift = 0; shift < 2 * bits; shift += kDigit) {
            std::fill(counts, counts + kBuckets, 0u);
            for (uint64_t key : keys) ++counts[(packed(key) >> shift) & (kBuckets - 1)];
            uint32_t start = 0;
            for (uint32_t& c : counts) {
                const uint32_t count = c;
                c = start;
                start += count;
            }
            for (uint64_t key : keys) scratch[counts[(packed(key) >> shift) & (kBuckets - 1)]++] = key;
            keys.swap(scratch);
        }
    }
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

}  // namespace eng
