/*
 * Checks which frames are due, how their file names sort, and that Prepare makes nested folders or
 * fails with a message.
 */
#include "app/Screenshot_Series.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/Test_Files.h"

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
    // Without the zeros "frame_990" would sort after "frame_1020", because '9' is greater than
    // '1'; padded, 000990 comes before 001020 as text.
    EXPECT_LT(series.Path_For(990).string(), series.Path_For(1020).string());
    const Screenshot_Series none(0, "");
    EXPECT_FALSE(none.Active());
    EXPECT_FALSE(none.Due(30));
}

TEST(Screenshot_Series, MakesItsFolderOrSaysWhyNot) {
    const eng::testing::Temp_Folder folder{"series"};
    const std::filesystem::path root = folder.Path();
    std::string error;
    EXPECT_TRUE(Screenshot_Series(5, root / "a" / "b").Prepare(error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
    std::ofstream(root / "file") << "x";
    // An ordinary file already has this name, so no folder can be made there.
    EXPECT_FALSE(Screenshot_Series(5, root / "file").Prepare(error));
    EXPECT_NE(error.find("screenshot folder"), std::string::npos);
}

}  // namespace
}  // namespace neon
