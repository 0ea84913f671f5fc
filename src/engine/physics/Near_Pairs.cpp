#include "engine/physics/Near_Pairs.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// The smallest margin is this share of a body's distance from the origin plus its size: float
// rounding in the tests below is a few parts in ten million of those numbers, far inside it.
constexpr float kLeast_Margin_Share = 1e-4f;

bool Bit(const std::vector<uint64_t>& bits, uint32_t slot) { return (bits[slot / 64] >> (slot % 64)) & 1; }

}  // namespace

void Near_Pairs::References::Resize(size_t count) {
    for (std::vector<float>* column : {&X, &Y, &Z, &Gx, &Gy, &Gz, &Lx, &Ly, &Lz}) column->resize(count, 0.0f);
    Group.resize(count, 0u);
    Role.resize(count, kUnknown);
}

uint8_t Near_Pairs::Role_Of(const Bodies& now, uint32_t slot) const {
    if (std::isnan(now.X[slot]))
        return 0;
    return uint8_t(kListed | ((now.Flags[slot] & trigger_) ? kTrigger : 0));
}

void Near_Pairs::Update(const Bodies& now) {
    const uint32_t count = now.Count;
    relisted_ = 0;
    if (ref_.Role.size() != count) {
        if (count < ref_.Role.size())
            pairs_.erase(
                std::remove_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.B >= count; }),
                pairs_.end());
        ref_.Resize(count);
    }
    escaped_.assign((count + 63) / 64, 0);
    uint64_t any = 0;
    for (uint32_t s = 0; s < count; ++s) {
        const uint8_t role = Role_Of(now, s);
        // Without branches: bodies stay or leave at random, and a slot without a body (NaN) is
        // never inside, which the role already tells.
        const int inside = int(std::fabs(now.X[s] - ref_.X[s]) + now.Ex[s] <= ref_.Lx[s]) &
                           int(std::fabs(now.Y[s] - ref_.Y[s]) + now.Ey[s] <= ref_.Ly[s]) &
                           int(std::fabs(now.Z[s] - ref_.Z[s]) + now.Ez[s] <= ref_.Lz[s]) &
                           int(now.Group[s] == ref_.Group[s]);
        const uint64_t stale = uint64_t(role != ref_.Role[s]) | uint64_t((role & kListed) != 0 && !inside);
        escaped_[s / 64] |= stale << (s % 64);
        any |= stale;
    }
    if (any)
        Relist(now);
}

void Near_Pairs::Relist(const Bodies& now) {
    const uint32_t count = now.Count;
    // The pairs of a body listed afresh go; those of two bodies that stayed stand.
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [&](const Pair& p) { return Bit(escaped_, p.A) || Bit(escaped_, p.B); }),
                 pairs_.end());
    for (uint32_t s = 0; s < count; ++s) {
        if (!Bit(escaped_, s))
            continue;
        ++relisted_;
        const uint8_t was = ref_.Role[s];
        const uint8_t role = Role_Of(now, s);
        ref_.Role[s] = role;
        ref_.Group[s] = now.Group[s];
        if (!(role & kListed))
            continue;
        const float size = std::max({now.Ex[s], now.Ey[s], now.Ez[s]});
        // A body that was listed before went this far before it left its box.
        const float went = (was & kListed)
                               ? std::max({std::fabs(now.X[s] - ref_.X[s]), std::fabs(now.Y[s] - ref_.Y[s]),
                                           std::fabs(now.Z[s] - ref_.Z[s])})
                               : 0.0f;
        float margin = std::max(std::min(2.0f * went, size), 0.25f * size);
        const float far = std::max({std::fabs(now.X[s]), std::fabs(now.Y[s]), std::fabs(now.Z[s])});
        margin = std::max(margin, kLeast_Margin_Share * (far + size));
        ref_.X[s] = now.X[s];
        ref_.Y[s] = now.Y[s];
        ref_.Z[s] = now.Z[s];
        ref_.Gx[s] = now.Ex[s] + margin;
        ref_.Gy[s] = now.Ey[s] + margin;
        ref_.Gz[s] = now.Ez[s] + margin;
        ref_.Lx[s] = now.Ex[s] + 0.75f * margin;
        ref_.Ly[s] = now.Ey[s] + 0.75f * margin;
        ref_.Lz[s] = now.Ez[s] + 0.75f * margin;
    }
    // Each body listed afresh pairs with the bodies whose boxes its box overlaps. Of two such
    // bodies one takes the pair: the trigger, else the lower slot; two solids never pair.
    hits_.resize(count);
    for (uint32_t s = 0; s < count; ++s) {
        if (!Bit(escaped_, s) || !(ref_.Role[s] & kListed))
            continue;
        const bool s_trigger = (ref_.Role[s] & kTrigger) != 0;
        const float x = ref_.X[s], y = ref_.Y[s], z = ref_.Z[s];
        const float gx = ref_.Gx[s], gy = ref_.Gy[s], gz = ref_.Gz[s];
        const uint32_t group = ref_.Group[s];
        for (uint32_t j = 0; j < count; ++j) {
            const int overlap = int(std::fabs(ref_.X[j] - x) <= ref_.Gx[j] + gx) &
                                int(std::fabs(ref_.Y[j] - y) <= ref_.Gy[j] + gy) &
                                int(std::fabs(ref_.Z[j] - z) <= ref_.Gz[j] + gz);
            hits_[j] = uint8_t(overlap & int(ref_.Group[j] != group) & int((ref_.Role[j] & kListed) != 0));
        }
        for (uint32_t j = 0; j < count; ++j) {
            if (!hits_[j])
                continue;
            const bool j_trigger = (ref_.Role[j] & kTrigger) != 0;
            const bool j_escaped = Bit(escaped_, j);
            const bool take = s_trigger ? !(j_escaped && j_trigger && j < s) : (j_trigger && !j_escaped);
            if (take)
                pairs_.push_back({std::min(s, j), std::max(s, j)});
        }
    }
}

}  // namespace eng
