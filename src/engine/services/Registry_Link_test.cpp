// Registry_Link: reads as the pointer it holds, and a use while unlinked stops at the use.
#include "engine/services/Registry_Link.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct Controller {
    int Value = 7;
};

// Shared by both tests. The first expects it empty on entry and empties it again before ending.
Registry_Link<Controller> link{"registry link missing: Test::Controller"};

TEST(Registry_Link, ReadsAsThePointerItHoldsAndIsEmptiedByNull) {
    Controller c;
    EXPECT_FALSE(link);
    EXPECT_EQ(link.Get(), nullptr);
    link = &c;
    ASSERT_TRUE(link);
    EXPECT_EQ(link, &c);
    EXPECT_EQ(link->Value, 7);
    (*link).Value = 9;
    EXPECT_EQ(c.Value, 9);
    // Needs the implicit conversion to a plain pointer, which does not pass through the assert.
    Controller* raw = link;
    EXPECT_EQ(raw, &c);
    link = nullptr;
    EXPECT_TRUE(link == nullptr);
}

TEST(Registry_Link_Death, GoingThroughAnEmptyLinkStopsWithItsName) {
#if defined(NEON_ASSERTS) && NEON_ASSERTS
    // This style runs the test again in a fresh process for each death check, so the link is
    // emptied inside the test itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    link = nullptr;
    EXPECT_DEATH(static_cast<void>(link->Value), "registry link missing: Test::Controller");
    EXPECT_DEATH(static_cast<void>((*link).Value), "registry link missing: Test::Controller");
#else
    GTEST_SKIP() << "ENG_ASSERT is compiled out of this build (NEON_ASSERTS off)";
#endif
}

}  // namespace
}  // namespace eng
