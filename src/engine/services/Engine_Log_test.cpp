/*
 * Checks that the log matches whole lines, echoes with level prefixes and stays bounded over a
 * long run. The echo test writes to a temporary file and reads it back.
 */
#include "engine/services/Engine_Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace eng {
namespace {

TEST(Engine_Log, KeepsLevelledLinesAndCountsExactMatches) {
    Engine_Log log;
    log.Info("Game Data Saved!");
    log.Warning("Bone index not found!");
    log.Info("Game Data Saved!");
    // Starts with the counted text, so prefix matching would give 3 instead of 2.
    log.Error("Game Data Saved! twice");
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[1].Severity, Engine_Log::Level::Warning);
    EXPECT_EQ(log.Lines()[3].Severity, Engine_Log::Level::Error);
    EXPECT_EQ(log.Count("Game Data Saved!"), 2u);  // whole lines only, not prefixes
    EXPECT_TRUE(log.Contains("Bone index not found!"));
    EXPECT_FALSE(log.Contains("Bone index"));
    log.Clear();
    EXPECT_EQ(log.Count("Game Data Saved!"), 0u);
}

TEST(Engine_Log, EchoesWithLevelPrefixes) {
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    Engine_Log log;
    log.Echo_To(sink);
    log.Info("Game Data Loaded!");
    log.Warning("careful");
    log.Error("broken");
    log.Echo_To(nullptr);
    log.Info("quiet");
    // The same stream was written to, so reading must restart from its beginning.
    std::rewind(sink);
    std::string text;
    for (int c; (c = std::fgetc(sink)) != EOF;) text += static_cast<char>(c);
    std::fclose(sink);
    EXPECT_EQ(text, "Game Data Loaded!\nwarning: careful\nerror: broken\n");
    // Four lines are kept though three were echoed: "quiet" came after the echo was turned off.
    EXPECT_EQ(log.Lines().size(), 4u);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(Engine_Log, KeepsOnlyTheRecentLinesOfALongSession) {
    Engine_Log log;
    // Of 30000 lines, four trims drop 5000 each, which leaves 20000 to 29999.
    for (size_t i = 0; i < 3 * Engine_Log::kKept; ++i) log.Info(std::to_string(i));
    EXPECT_LE(log.Lines().size(), Engine_Log::kKept);
    EXPECT_EQ(log.Lines().back().Text, std::to_string(3 * Engine_Log::kKept - 1));
    EXPECT_FALSE(log.Contains("0"));
}

}  // namespace
}  // namespace eng
