/*
 * Checks that a seed fixes the sequence of draws, that integer and float ranges keep their bounds,
 * and that empty ranges return their minimum. Generators are seeded with constants, so a failure
 * repeats on the next run.
 */
#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace eng {
namespace {

std::vector<int> Draws(Random& r, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(r.Range(0, 1000));
    return out;
}

TEST(Random, SeedDecidesTheSequence) {
    Random a(42), b(42), c(43);
    const std::vector<int> first = Draws(a, 20);
    EXPECT_EQ(first, Draws(b, 20));
    EXPECT_NE(first, Draws(c, 20));
    // Reseeding after twenty draws must restart the sequence, with no state left from before.
    a.Seed(42);
    EXPECT_EQ(Draws(a, 20), first);
    // Pinned so that every standard library (desktop and web) draws the same numbers.
    Random pinned(7);
    EXPECT_EQ(Draws(pinned, 5), (std::vector<int>{15, 250, 878, 46, 421}));
}

TEST(Random, IntRangeStaysInsideAndCoversIt) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The range -3 to 4 excludes 4, leaving seven values; 2000 draws are ample to meet each.
    EXPECT_EQ(seen.size(), 7u);
    for (int i = 0; i < 100; ++i) {
        // The span is 2^32 - 1, too large for int, hence the 64-bit subtraction in Range.
        const int v = r.Range(INT_MIN, INT_MAX);  // the widest span must not overflow
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, EmptyRangesGiveTheirMinimum) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(r.Range(2.5f, -1.0f), 2.5f);
}

TEST(Random, FloatsStayInsideTheirClosedRange) {
    Random r(3);
    // Start at the opposite ends, so that the first draw can move both.
    float low = 1, high = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float w = r.Range(-2.0f, 3.0f);
        ASSERT_GE(w, -2.0f);
        ASSERT_LE(w, 3.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 0.01f);  // spread over the range, not stuck
    EXPECT_GT(high, 0.99f);
}

}  // namespace
}  // namespace eng
