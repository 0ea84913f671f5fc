#include "app/Soak_Runner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Game_Test_Fixture.h"
#include "core/Orv.h"

namespace neon {
namespace {

// A session begins on the save the previous one left: its line names the level index read from that
// save, not the index the game holds before its first frame.
TEST(Soak_Runner, EachSessionSaysTheLevelIndexItsSaveStartsIt) {
    Soak_Options options;
    options.Levels = 3;
    options.Reload_Every = 2;
    options.Mix_In_Play = false;  // the bot alone finishes every level, so session 2 starts at index 2
    options.Game.Content_Root = test::Shipped_Content();
    std::ostringstream out, err;
    const int status = Soak_Runner::Run(options, out, err);
    Orv::Clear();
    ASSERT_EQ(status, 0) << err.str() << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("soak: session 1 from level index 0,"), std::string::npos) << text;
    EXPECT_NE(text.find("soak: session 2 from level index 2,"), std::string::npos) << text;
    EXPECT_NE(text.find("soak: 3 levels in "), std::string::npos) << text;
}

}  // namespace
}  // namespace neon
