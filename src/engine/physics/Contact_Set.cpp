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

namespace {

// Stable sorts of `from` into `to` by digit `pass` of kDigit bits (least significant first),
// `counts` holding the digit's counts on entry.
constexpr int kDigit = 11;
constexpr uint32_t kBuckets = 1u << kDigit;

template <class Key, class Digit_Of>
void Scatter(const Key* from, Key* to, size_t n, uint32_t* counts, Digit_Of&& digit_of) {
    uint32_t start = 0;
    for (uint32_t d = 0; d < kBuckets; ++d) {
        const uint32_t count = counts[d];
        counts[d] = start;
        start += count;
    }
    for (size_t i = 0; i < n; ++i) to[counts[digit_of(from[i])]++] = from[i];
}

}  // namespace

void Contact_Set::Sort_Keys(std::vector<uint64_t>& keys, Sort_Scratch& scratch) {
    const size_t n = keys.size();
    if (n < 256) {
        // Too few to repay the passes' counters.
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return;
    }
    // Slots are small numbers: the pair (low, high) is squeezed into 2 x `bits` bits, which a few
    // passes of 11-bit digits sort (least significant digit first, each pass stable). The digits
    // of every pass are counted in one read of the keys.
    uint32_t widest = 0;
    for (uint64_t key : keys) widest = std::max({widest, Low(key), High(key)});
    const int bits = std::bit_width(widest);
    auto packed = [bits](uint64_t key) { return (uint64_t(Low(key)) << bits) | High(key); };
    const int passes = (2 * bits + kDigit - 1) / kDigit;
    scratch.Counts.assign(size_t(passes) * kBuckets, 0u);
    uint32_t* const counts = scratch.Counts.data();
    auto count = [&](uint64_t p) {
        for (int pass = 0; pass < passes; ++pass)
            ++counts[size_t(pass) * kBuckets + ((p >> (pass * kDigit)) & (kBuckets - 1))];
    };
    if (2 * bits <= 32) {
        // Squeezed keys fit in 32 bits: half the bytes to move, so the passes stay in the cache.
        std::vector<uint32_t>& from = scratch.Packed[0];
        std::vector<uint32_t>& to = scratch.Packed[1];
        from.resize(n);
        to.resize(n);
        for (size_t i = 0; i < n; ++i) {
            from[i] = uint32_t(packed(keys[i]));
            count(from[i]);
        }
        for (int pass = 0; pass < passes; ++pass) {
            const int shift = pass * kDigit;
            Scatter(from.data(), to.data(), n, counts + size_t(pass) * kBuckets,
                    [shift](uint32_t p) { return (p >> shift) & (kBuckets - 1); });
            from.swap(to);
        }
        const uint32_t high_mask = uint32_t((uint64_t(1) << bits) - 1);
        for (size_t i = 0; i < n; ++i)
            keys[i] = (uint64_t(uint64_t(from[i]) >> bits) << 32) | (from[i] & high_mask);
    } else {
        scratch.Keys.resize(n);
        for (uint64_t key : keys) count(packed(key));
        for (int pass = 0; pass < passes; ++pass) {
            const int shift = pass * kDigit;
            Scatter(keys.data(), scratch.Keys.data(), n, counts + size_t(pass) * kBuckets,
                    [&](uint64_t key) { return (packed(key) >> shift) & (kBuckets - 1); });
            keys.swap(scratch.Keys);
        }
    }
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

}  // namespace eng
