#include "app/Desktop_Options.h"

#include <gtest/gtest.h>

namespace neon {
namespace {

TEST(Desktop_Options, Reads_Window_Screenshot_And_The_Common_Options) {
    Desktop_Options o;
    std::string error;
    ASSERT_TRUE(Desktop_Options::Parse({"--window", "720x1280", "--screenshot", "a.png", "--frames", "30",
                                        "--seed", "7", "--save", ":memory:", "--log"},
                                       o, error))
        << error;
    EXPECT_EQ(o.Window_Width, 720);
    EXPECT_EQ(o.Window_Height, 1280);
    EXPECT_EQ(o.Screenshot_Path, "a.png");
    EXPECT_EQ(o.Common.Frames, 30);
    EXPECT_EQ(o.Common.Game.Seed, 7u);
    EXPECT_EQ(o.Common.Game.Save_Path, ":memory:");
    EXPECT_TRUE(o.Common.Game.Echo_Log);
    EXPECT_TRUE(o.Fixed_Step);
    EXPECT_FALSE(o.Vsync);

    Desktop_Options plain;
    ASSERT_TRUE(Desktop_Options::Parse({}, plain, error));
    EXPECT_EQ(plain.Window_Width, 540);
    EXPECT_EQ(plain.Window_Height, 960);
    EXPECT_FALSE(plain.Fixed_Step);
    EXPECT_TRUE(plain.Vsync);

    Desktop_Options shot;
    ASSERT_TRUE(Desktop_Options::Parse({"--screenshot", "b.png"}, shot, error));
    EXPECT_EQ(shot.Common.Frames, 120);  // a screenshot alone still ends the run

    Desktop_Options bot;
    ASSERT_TRUE(Desktop_Options::Parse({"--bot", "2", "--screenshot-every", "30", "shots"}, bot, error)) << error;
    EXPECT_EQ(bot.Common.Bot_Levels, 2);
    EXPECT_EQ(bot.Screenshot_Every, 30);
    EXPECT_EQ(bot.Screenshot_Dir, "shots");
    EXPECT_TRUE(bot.Fixed_Step);  // the bot plays on the game clock, as in the runner
    EXPECT_TRUE(bot.Vsync);       // but at the display's pace, to be watched
    EXPECT_LT(bot.Common.Frames, 0);

    Desktop_Options bot_shot;
    ASSERT_TRUE(Desktop_Options::Parse({"--bot", "1", "--screenshot", "end.png"}, bot_shot, error));
    EXPECT_LT(bot_shot.Common.Frames, 0);  // the picture is taken when the bot is done
}

TEST(Desktop_Options, Rejects_Bad_Values_With_A_Message) {
    const std::vector<std::vector<std::string>> bad = {
        {"--window", "540"}, {"--window", "0x960"}, {"--window", "540x960x2"}, {"--window"},
        {"--screenshot"},    {"--frames", "-3"},    {"--script", "x.txt"},     {"--bogus"},
        {"--screenshot-every", "0", "d"}, {"--screenshot-every", "5"}, {"--screenshot-every", "x", "d"},
        {"--bot", "1", "--frames", "10"}, {"--bot", "0"},
        // A value megabytes long is shown by its start and its size, whichever option it is for.
        {"--window", std::string(10u << 20, '9')}, {"--screenshot-every", std::string(10u << 20, 'x'), "d"},
        {"--frames", std::string(10u << 20, '1')}, {"--" + std::string(10u << 20, 'w')},
    };
    for (const auto& args : bad) {
        Desktop_Options o;
        std::string error;
        EXPECT_FALSE(Desktop_Options::Parse(args, o, error)) << args[0].substr(0, 40);
        EXPECT_FALSE(error.empty());
        EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
    }
}

}  // namespace
}  // namespace neon
