#include "app/Screenshot_Series.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace neon {
namespace {

TEST(Screenshot_Series, SavesEveryKthFrameUnderSortableNames) {
    const Screenshot_Series series(30, "shots");
    EXPECT_FALSE(series.Due(0));
    EXPECT_FALSE(series.Due(29));
    EXPECT_TRUE(series.Due(30));
    EXPECT_FALSE(series.Due(31));
    EXPECT_TRUE(series.Due(60));
    EXPECT_EQ(series.Path_For(30), std::filesystem::path("shots") / "frame_000030.png");
    EXPECT_LT(series.Path_For(990).string(), series.Path_For(1020).string());
    const Screenshot_Series none(0, "");
    EXPECT_FALSE(none.Active());
    EXPECT_FALSE(none.Due(30));
}

TEST(Screenshot_Series, MakesItsFolderOrSaysWhyNot) {
    // The process id keeps runs of several checkouts at once apart.
    const auto root = std::filesystem::temp_directory_path() / ("neon_series_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::string error;
    EXPECT_TRUE(Screenshot_Series(5, root / "a" / "b").Prepare(error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
    std::ofstream(root / "file") << "x";
    EXPECT_FALSE(Screenshot_Series(5, root / "file").Prepare(error));
    EXPECT_NE(error.find("screenshot folder"), std::string::npos);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace neon
