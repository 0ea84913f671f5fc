#include "core/Save_Guard.h"

#include <gtest/gtest.h>

#include "engine/services/Test_Files.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/Engine_Log.h"
#include "engine/services/Sqlite_Key_Value_Store.h"

namespace neon {
namespace {

namespace fs = std::filesystem;
using eng::testing::Read_Bytes;

struct Save_Guard_Test : ::testing::Test {
    const eng::testing::Temp_Folder folder{"guard"};
    // Emptied between the cases of a table.
    const fs::path dir = folder / "saves";
    const fs::path file = dir / "save.db";
    eng::Engine_Log log;
    Save_Guard guard;

    void SetUp() override { fs::create_directories(dir); }
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> kept;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("save.db.corrupt-", 0) == 0)
                kept.push_back(e.path());
        return kept;
    }
};

// Whatever made the file untrustworthy, it is kept byte for byte beside a fresh save, the player
// is told once, and the game saves from then on.
TEST_F(Save_Guard_Test, AnUntrustedFileIsKeptAsideAndAFreshOneSaves) {
    const std::string bytes =
        Read_Bytes(NEON_SOURCE_DIR "/fuzz/corpus/Sqlite_Key_Value_Store_fuzz/short_file_without_schema.db");
    ASSERT_FALSE(bytes.empty());
    std::ofstream(file, std::ios::binary) << bytes;
    {
        eng::Sqlite_Key_Value_Store store(file.string());
        ASSERT_TRUE(store.Is_Untrusted());
        EXPECT_FALSE(guard.Check_Before_Load(store, log, "Save_Data_Version", 4));
        const std::vector<fs::path> kept = Kept();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(Read_Bytes(kept[0]), bytes);
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_NE(log.Lines().back().Text.find("it was kept as " + kept[0].string()), std::string::npos)
            << log.Lines().back().Text;
        EXPECT_TRUE(store.Is_Healthy()) << store.Problem();
        EXPECT_TRUE(guard.Save(store, log, {{"Current_Level_Index", 3}, {"Save_Data_Version", 4}}));
        EXPECT_EQ(guard.Take_Notice(), Save_Guard::kNotice);
        EXPECT_EQ(guard.Take_Notice(), "");
    }
    {
        eng::Sqlite_Key_Value_Store reopened(file.string());
        EXPECT_EQ(reopened.Get_Int("Current_Level_Index"), 3);
        EXPECT_TRUE(guard.Check_Before_Load(reopened, log, "Save_Data_Version", 4));
    }
    // A second bad file in the same second gets a name of its own; the player was told already.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a save";
    eng::Sqlite_Key_Value_Store again(file.string());
    EXPECT_FALSE(guard.Check_Before_Load(again, log, "Save_Data_Version", 4));
    EXPECT_EQ(Kept().size(), 2u);
    EXPECT_EQ(guard.Take_Notice(), "");
}

TEST_F(Save_Guard_Test, ASaveOfAnotherVersionIsKeptAsideWhole) {
    for (const eng::Key_Value_Store::Value& version :
         {eng::Key_Value_Store::Value{5}, eng::Key_Value_Store::Value{std::string("4")}}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            eng::Sqlite_Key_Value_Store newer(file.string());
            ASSERT_TRUE(newer.Save({{"Coins", 900}, {"Save_Data_Version", version}}));
        }
        const std::string bytes = Read_Bytes(file);
        eng::Sqlite_Key_Value_Store store(file.string());
        ASSERT_TRUE(store.Is_Healthy());
        EXPECT_FALSE(guard.Check_Before_Load(store, log, "Save_Data_Version", 4));
        ASSERT_EQ(Kept().size(), 1u);
        EXPECT_EQ(Read_Bytes(Kept()[0]), bytes);
        EXPECT_FALSE(store.Has_Key("Coins"));
    }
    // A save without a version (only the tutorial's flags, say) is this game's own: kept in place.
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::Sqlite_Key_Value_Store fresh(file.string());
    ASSERT_TRUE(fresh.Save({{"Tutorial_Complete", 1}}));
    EXPECT_TRUE(guard.Check_Before_Load(fresh, log, "Save_Data_Version", 4));
    EXPECT_TRUE(Kept().empty());
    EXPECT_TRUE(fresh.Has_Key("Tutorial_Complete"));
}

// Nothing can be moved when the path is a folder: the run goes on unsaved, and says so.
TEST_F(Save_Guard_Test, AnUnreadablePathIsLeftAloneAndSaid) {
    fs::create_directories(file);
    eng::Sqlite_Key_Value_Store store(file.string());
    EXPECT_FALSE(guard.Check_Before_Load(store, log, "Save_Data_Version", 4));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(Kept().empty());
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().Text.find("progress will not be saved"), std::string::npos);
    EXPECT_FALSE(guard.Save(store, log, {{"Coins", 1}}));
}

}  // namespace
}  // namespace neon
