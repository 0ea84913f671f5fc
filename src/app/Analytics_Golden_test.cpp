// The analytics file of a played level, line for line, against the one kept beside this test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/Game_Test_Fixture.h"
#include "app/Level_Bot.h"
#include "engine/services/Test_Files.h"

namespace neon {
namespace {

// The lines with their times taken out: the events, their order and parameters must match exactly,
// while the times follow the bot's pace, which other work changes often. Times must not go back.
std::vector<std::string> Without_Times(const std::string& lines) {
    std::vector<std::string> out;
    std::istringstream in(lines);
    double last = -1;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(j.is_object() && j.contains("time")) << line;
        if (!j.is_object() || !j.contains("time"))
            continue;
        EXPECT_GE(j["time"].get<double>(), last) << line;
        last = j["time"].get<double>();
        const size_t comma = line.find(',');
        out.push_back(comma == std::string::npos ? line : line.substr(comma + 1));
    }
    return out;
}

// The bot plays the first level as the runner does (neon-sim --bot 1 --save :memory: --analytics
// FILE); every line but its time must be as kept. After a deliberate change to what is reported, run this test with NEON_UPDATE_GOLDEN=1 to
// write the new file, and read its difference before committing it.
TEST(Analytics_Golden, APlayedLevelWritesExactlyTheseLines) {
    const std::filesystem::path golden =
        std::filesystem::path(NEON_SOURCE_DIR) / "src/app/testdata/level_01.analytics.jsonl";
    const eng::testing::Temp_Folder folder{"golden"};
    const std::filesystem::path written = folder / "level_01.jsonl";
    {
        test::Test_Game game;
        game.config.Analytics_Path = written;
        ASSERT_NO_FATAL_FAILURE(game.Boot());
        // The bot starts once the remote settings are in, so which events carry the first list's
        // number does not hang on how fast it plays.
        game.Frames_Until([&] { return game.Engine().Ads().Is_Initialized(); }, 600);
        const auto reports = Level_Bot::Play(*game.app, game.platform, game.dt, 1, {});
        ASSERT_EQ(reports.size(), 1u);
        ASSERT_EQ(reports[0].Result, Level_Bot::e_Result::Completed) << reports[0].Line;
    }
    const std::string lines = eng::testing::Read_Bytes(written);
    if (std::getenv("NEON_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << lines;
        GTEST_SKIP() << "wrote " << golden;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    EXPECT_EQ(Without_Times(lines), Without_Times(eng::testing::Read_Bytes(golden)))
        << "after a deliberate change, NEON_UPDATE_GOLDEN=1 writes the new file";
}

}  // namespace
}  // namespace neon
