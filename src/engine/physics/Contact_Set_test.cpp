/*
 * Checks the pair-key sort against std::sort plus std::unique, and the callbacks with which a
 * contact set is brought in line with newly found pairs. The Assign test carries one set through
 * four calls, so each expectation depends on the contacts and told flags left by the steps before
 * it. Callbacks are logged as text in call order, which lets one comparison check both what was
 * reported and its sequence.
 */
#include "engine/physics/Contact_Set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

TEST(Contact_Set, SortKeysSortsAndDropsRepeats) {
    // Below and above the size from which it sorts by digits, with slots that need one digit,
    // several, and the whole 32 bits.
    struct Case {
        size_t count;
        uint32_t widest_slot;
    };
    // Slots up to 10000 take 14 bits, so a pair packs into 28 and is sorted as 32-bit keys; 70000
    // takes 17 bits, and the 34-bit pair goes through the 64-bit passes.
    for (const Case& c :
         {Case{10, 5}, Case{300, 40}, Case{5000, 10000}, Case{3000, 70000}, Case{1000, UINT32_MAX}}) {
        SCOPED_TRACE(std::to_string(c.count) + " keys, slots up to " + std::to_string(c.widest_slot));
        std::mt19937 rng(3);
        std::uniform_int_distribution<uint32_t> slot(0, c.widest_slot);
        std::vector<uint64_t> keys;
        for (size_t i = 0; i < c.count; ++i) {
            uint32_t a = slot(rng), b = slot(rng);
            if (a == b)
                continue;
            keys.push_back(Pair_Table::Key(a, b));
            if (i % 7 == 0)
                keys.push_back(Pair_Table::Key(b, a));  // the same pair again
        }
        std::vector<uint64_t> expected = keys;
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        Contact_Set::Sort_Scratch scratch;
        Contact_Set::Sort_Keys(keys, scratch);
        EXPECT_EQ(keys, expected);
        std::shuffle(keys.begin(), keys.end(), rng);  // the buffers kept from the last call
        Contact_Set::Sort_Keys(keys, scratch);
        EXPECT_EQ(keys, expected);
    }
}

// Which callbacks Assign made, as "held 3-4", "ended 1-2", "added 7-8".
struct Assign_Log {
    std::vector<std::string> lines;
    void Assign(Contact_Set& set, std::vector<std::pair<uint32_t, uint32_t>> pairs, uint64_t step) {
        // Built anew for each call, because the set swaps this vector with its own sorted keys.
        std::vector<uint64_t> found;
        for (auto [a, b] : pairs) found.push_back(Pair_Table::Key(a, b));
        auto note = [&](const char* what) {
            return [this, what](const Contact_Set::Contact& c) {
                lines.push_back(std::string(what) + " " + std::to_string(c.A) + "-" + std::to_string(c.B));
            };
        };
        set.Assign(found, step, note("held"), note("ended"), note("added"));
    }
};

// Tell both sides and the contact stops counting as untold, so a later Assign that keeps it makes
// no held call.
void Tell_Both(Contact_Set& set, uint32_t a, uint32_t b) {
    Contact_Set::Contact* c = set.Find(a, b);
    ASSERT_NE(c, nullptr);
    set.Tell(*c, a);
    set.Tell(*c, b);
}

TEST(Contact_Set, AssignKeepsFoundContactsEndsTheRestAndAddsNewOnes) {
    Contact_Set set;
    set.Add(1, 2, 1);
    set.Add(4, 3, 1);
    set.Add(5, 6, 1);
    Tell_Both(set, 1, 2);
    Tell_Both(set, 5, 6);
    set.Tell(*set.Find(3, 4), 3);  // 4 was held back

    Assign_Log log;
    // 5-6 is kept silently as both its sides were told, and 8-7 and 7-8 share one key, so they add
    // a single contact.
    log.Assign(set, {{6, 5}, {3, 4}, {8, 7}, {7, 8}}, 2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"held 3-4", "ended 1-2", "added 7-8"}));
    EXPECT_EQ(set.All().size(), 3u);
    EXPECT_EQ(set.Find(1, 2), nullptr);
    ASSERT_NE(set.Find(8, 7), nullptr);
    EXPECT_EQ(set.Find(8, 7)->Seen_Step, 2u);
    EXPECT_EQ(set.Partners(1).size(), 0u);
    EXPECT_EQ(set.Partners(7), std::vector<uint32_t>{8});

    // Once everyone is told, a kept contact calls nothing.
    Tell_Both(set, 3, 4);
    Tell_Both(set, 7, 8);
    log.lines.clear();
    log.Assign(set, {{3, 4}, {5, 6}, {7, 8}}, 3);
    EXPECT_EQ(log.lines, std::vector<std::string>{});

    // Contacts added and removed between two calls are seen by the next one.
    set.Remove(5, 6);
    // Add and Remove invalidate the cached sorted keys; a stale list would still hold 5-6, whose
    // lookup now gives null.
    set.Add(9, 2, 4);
    Tell_Both(set, 2, 9);
    log.lines.clear();
    log.Assign(set, {{2, 9}, {7, 8}, {1, 5}}, 5);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ended 3-4", "added 1-5"}));
    EXPECT_EQ(set.All().size(), 3u);

    log.lines.clear();
    // With nothing found, every contact ends in key order, lower slot first, including 1-5, which
    // no side was told of.
    log.Assign(set, {}, 6);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ended 1-5", "ended 2-9", "ended 7-8"}));
    EXPECT_TRUE(set.All().empty());
}

}  // namespace
}  // namespace eng
