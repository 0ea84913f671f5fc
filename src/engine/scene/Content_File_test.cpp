#include "engine/scene/Content_File.h"

#include <gtest/gtest.h>

#include "engine/services/Test_Files.h"

namespace eng::testing {
namespace {

// Whole files of every size class come back byte for byte (one read, several, none), over what
// the string held before; a missing file and a folder are told apart; a file past the limit stops
// soon after it, so the caller can refuse it without reading it all.
TEST(Content_File, Reads_Whole_Files_And_Tells_Why_It_Could_Not) {
    const Temp_Folder folder{"content-file"};
    std::string big;
    for (int i = 0; big.size() < 100000; ++i) big += "line " + std::to_string(i) + "\n";
    const std::string with_nul = std::string("a\0b", 3);
    for (const std::string& bytes : {std::string(), std::string("{}"), with_nul, std::string(16384, 'x'), big}) {
        SCOPED_TRACE(bytes.size());
        Write_Bytes(folder / "f.json", bytes);
        std::string text = "left over";
        ASSERT_EQ(Read_Content_File((folder / "f.json").string(), text, 1 << 20), Content_Read::Ok);
        EXPECT_EQ(text, bytes);
    }

    std::string text;
    EXPECT_EQ(Read_Content_File((folder / "missing.json").string(), text, 1 << 20), Content_Read::Cannot_Open);
    EXPECT_EQ(Read_Content_File(folder.Path().string(), text, 1 << 20), Content_Read::Cannot_Read);

    Write_Bytes(folder / "big.json", big);
    ASSERT_EQ(Read_Content_File((folder / "big.json").string(), text, 1000), Content_Read::Ok);
    EXPECT_GT(text.size(), 1000u);
    EXPECT_LT(text.size(), big.size());
    EXPECT_EQ(text, big.substr(0, text.size()));
}

// The same text a path object makes of a content root, with or without its last slash.
TEST(Content_File, Paths_Read_As_A_Path_Object_Would_Join_Them) {
    for (const char* root : {"content", "content/", "/srv/game/content", "", "/", "../content"}) {
        SCOPED_TRACE(root);
        EXPECT_EQ(Content_File_Path(root, "scenes", "level_01"),
                  (std::filesystem::path(root) / "scenes" / "level_01.json").string());
    }
}

}  // namespace
}  // namespace eng::testing
