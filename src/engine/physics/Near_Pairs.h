// Near_Pairs: a small world's pairs of bodies near enough to touch soon, kept from step to step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// When everything moves a little each step, most of a full pair search finds again what it found
// last time. This list keeps for each body a reference box: its bounds when it was last listed,
// grown by a margin. It holds every pair that may take part (at least one trigger, two objects)
// whose reference boxes overlap. While a body stays inside its box, less a quarter of the margin
// (the slack keeps float rounding on the safe side), every pair whose current bounds overlap is in
// the list, so testing the listed pairs finds exactly what testing every pair finds. A body that
// leaves its box, or whose activity, trigger flag or object changes, is listed afresh around its
// current bounds; the others keep theirs. Margins follow each body's motion: twice the distance
// it went before it left its box, between a quarter of its size and its size.
class Near_Pairs {
public:
    // The bodies by slot, one array per number (centre and half size of the world-axis bounds).
    // A slot whose X is NaN holds no body; Flags carry the trigger bit given to the constructor.
    struct Bodies {
        const float *X, *Y, *Z, *Ex, *Ey, *Ez;
        const uint32_t *Group, *Flags;
        uint32_t Count = 0;
    };
    struct Pair {
        uint32_t A, B;  // slots, A < B
    };

    explicit Near_Pairs(uint32_t trigger_flag) : trigger_(trigger_flag) {}

    // Brings the list up to date with the bodies as they are now.
    void Update(const Bodies& now);
    // Every pair whose bounds may overlap now, each once, in no particular order.
    const std::vector<Pair>& Pairs() const { return pairs_; }
    // Bodies listed afresh by the last Update.
    uint32_t Relisted() const { return relisted_; }

private:
    // What a body was listed with, one array per number, by slot.
    struct References {
        std::vector<float> X, Y, Z;     // centre
        std::vector<float> Gx, Gy, Gz;  // half size grown by the whole margin: what pairs are listed by
        std::vector<float> Lx, Ly, Lz;  // half size grown by three quarters: what the body must stay within
        std::vector<uint32_t> Group;
        std::vector<uint8_t> Role;  // kListed and kTrigger, or kUnknown before a first listing
        void Resize(size_t count);
    };
    static constexpr uint8_t kListed = 1, kTrigger = 2, kUnknown = 0x80;
    uint8_t Role_Of(const Bodies& now, uint32_t slot) const;
    void Relist(const Bodies& now);

    uint32_t trigger_;
    References ref_;
    std::vector<Pair> pairs_;
    std::vector<uint64_t> escaped_;  // bit (slot % 64) of word slot / 64: listed afresh this update
    std::vector<uint8_t> hits_;      // scratch: which slots a body's reference box overlaps
    uint32_t relisted_ = 0;
};

}  // namespace eng
