#include "engine/physics/Near_Pairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>

namespace eng {
namespace {

constexpr uint32_t kTrigger = 2;
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// Bodies by slot, as the physics world lays them out.
struct World {
    std::vector<float> X, Y, Z, Ex, Ey, Ez;
    std::vector<uint32_t> Group, Flags;
    void Add(float x, float y, float z, float half, bool trigger, uint32_t group) {
        X.push_back(x), Y.push_back(y), Z.push_back(z);
        Ex.push_back(half), Ey.push_back(half), Ez.push_back(half);
        Group.push_back(group);
        Flags.push_back(trigger ? kTrigger : 0);
    }
    Near_Pairs::Bodies View() const {
        return {X.data(),  Y.data(),     Z.data(),     Ex.data(),         Ey.data(),
                Ez.data(), Group.data(), Flags.data(), uint32_t(X.size())};
    }
    // Every pair that may take part whose bounds overlap, by the physics world's own test.
    std::set<std::pair<uint32_t, uint32_t>> Overlapping() const {
        std::set<std::pair<uint32_t, uint32_t>> out;
        for (uint32_t a = 0; a < X.size(); ++a)
            for (uint32_t b = a + 1; b < X.size(); ++b)
                if (!std::isnan(X[a]) && !std::isnan(X[b]) && Group[a] != Group[b] &&
                    ((Flags[a] | Flags[b]) & kTrigger) && std::fabs(X[a] - X[b]) <= Ex[a] + Ex[b] &&
                    std::fabs(Y[a] - Y[b]) <= Ey[a] + Ey[b] && std::fabs(Z[a] - Z[b]) <= Ez[a] + Ez[b])
                    out.insert({a, b});
        return out;
    }
};

// The list must hold every overlapping pair once, and only pairs of two bodies that may pair.
void Expect_Covers(const World& w, const Near_Pairs& near, const std::string& where) {
    std::set<std::pair<uint32_t, uint32_t>> listed;
    for (const Near_Pairs::Pair& p : near.Pairs()) {
        ASSERT_LT(p.A, p.B) << where;
        ASSERT_LT(p.B, w.X.size()) << where;
        ASSERT_TRUE(listed.insert({p.A, p.B}).second) << where << ": pair " << p.A << "," << p.B << " twice";
        EXPECT_FALSE(std::isnan(w.X[p.A]) || std::isnan(w.X[p.B])) << where;
        EXPECT_NE(w.Group[p.A], w.Group[p.B]) << where;
        EXPECT_TRUE((w.Flags[p.A] | w.Flags[p.B]) & kTrigger) << where;
    }
    for (const auto& pair : w.Overlapping())
        EXPECT_TRUE(listed.count(pair)) << where << ": missing " << pair.first << "," << pair.second;
}

// Bodies jiggling, drifting, jumping, growing, switching trigger, leaving and coming back, and
// slots reused by other objects: after every update the list covers what overlaps.
TEST(Near_Pairs, CoversEveryOverlapWhileBodiesMove) {
    struct Case {
        const char* name;
        float step;         // how far a moving body goes in one update
        float change_rate;  // share of bodies whose flags, object or presence change
    };
    for (const Case& c :
         {Case{"jiggling", 0.02f, 0}, Case{"drifting", 0.2f, 0.02f}, Case{"jumping", 3, 0.1f}}) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> unit(0, 1), pos(-3, 3);
        World w;
        for (uint32_t i = 0; i < 70; ++i)
            w.Add(pos(rng), pos(rng), pos(rng) * 0.3f, i % 9 == 0 ? 1.5f : 0.1f + 0.3f * unit(rng),
                  unit(rng) < 0.4f,
                  i / 3);  // three bodies an object
        Near_Pairs near(kTrigger);
        uint32_t next_group = 100;
        for (int step = 0; step < 40; ++step) {
            near.Update(w.View());
            Expect_Covers(w, near, "step " + std::to_string(step));
            for (size_t i = 0; i < w.X.size(); ++i) {
                if (!std::isnan(w.X[i])) {
                    // Back and forth, as bones of a tube that is being moved.
                    const float sign = step % 2 ? 1.0f : -1.0f;
                    w.X[i] += sign * c.step * unit(rng);
                    w.Y[i] += sign * c.step * unit(rng);
                }
                const float roll = unit(rng);
                if (roll < c.change_rate * 0.25f) {
                    w.Flags[i] ^= kTrigger;
                } else if (roll < c.change_rate * 0.5f) {
                    w.X[i] = std::isnan(w.X[i]) ? pos(rng) : kNone;
                } else if (roll < c.change_rate * 0.75f) {
                    w.Group[i] = next_group++;
                } else if (roll < c.change_rate) {
                    w.Ex[i] *= 1.5f;
                }
            }
        }
    }
}

// Bodies that stay inside their margins keep the list as it is; one that goes further is listed
// afresh alone, and then keeps a margin as wide as its motion.
TEST(Near_Pairs, RelistsOnlyBodiesThatLeaveTheirBox) {
    World w;
    for (int i = 0; i < 10; ++i) w.Add(float(i) * 0.4f, 0, 0, 0.25f, i % 2 == 0, uint32_t(i));
    Near_Pairs near(kTrigger);
    near.Update(w.View());
    EXPECT_EQ(near.Relisted(), 10u);
    for (int step = 0; step < 6; ++step) {
        for (float& x : w.X) x += step % 2 ? 0.02f : -0.02f;
        near.Update(w.View());
        EXPECT_EQ(near.Relisted(), 0u) << "step " << step;
    }
    w.X[3] += 0.15f;
    near.Update(w.View());
    EXPECT_EQ(near.Relisted(), 1u);
    Expect_Covers(w, near, "after the jump");
    w.X[3] -= 0.15f;  // and back, within the margin it now has
    near.Update(w.View());
    EXPECT_EQ(near.Relisted(), 0u);
    Expect_Covers(w, near, "back");
}

// Far from the origin rounding is coarse; the margins grow with the distance so nothing is lost.
TEST(Near_Pairs, FarBodiesStillPair) {
    World w;
    w.Add(1e30f, 1e30f, -1e30f, 0.5f, true, 1);
    w.Add(1e30f, 1e30f, -1e30f, 0.5f, false, 2);
    w.Add(-1e30f, 1e30f, 1e30f, 0.5f, false, 3);
    w.Add(3e38f, 0, 0, 1e38f, true, 4);
    w.Add(-3e38f, 0, 0, 1e38f, false, 5);
    w.Add(0, 0, 0, 0, true, 6);
    w.Add(0, 0, 0, 0, false, 7);
    Near_Pairs near(kTrigger);
    near.Update(w.View());
    Expect_Covers(w, near, "first");
    EXPECT_EQ(w.Overlapping().size(), 2u);
    w.X[1] = std::nextafter(w.X[1], 2e30f);
    near.Update(w.View());
    Expect_Covers(w, near, "moved by one step of rounding");
}

}  // namespace
}  // namespace eng
