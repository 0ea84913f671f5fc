/*
 * Runs the SQLite save store against real files in a temporary folder and checks what it answers,
 * what it refuses and what bytes it leaves behind. Helpers prepare the file at the save path: one
 * writes a healthy save through the store itself, another runs SQL over a plain connection, and
 * some cases edit the raw bytes. A test then opens a store on that path, usually in an inner
 * scope, so that the connection is closed before the file is read again or reopened. Values
 * checked through a second store come from the file, not from the first one's cache. The folder
 * rules are tested last, without files.
 */
#include "engine/services/Sqlite_Key_Value_Store.h"

#include <gtest/gtest.h>

#include "engine/services/Test_Files.h"
#include <sqlite3.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace eng {
namespace {

namespace fs = std::filesystem;
using eng::testing::Read_Bytes;
using eng::testing::Write_Bytes;

// Runs fixed SQL on a file through a plain connection, as another program (or an older or
// newer game) would.
void Raw_Sql(const fs::path& path, const char* sql) {
    // sqlite3_open creates a missing file but not its folder, so the folder must exist before this
    // runs.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // An EXPECT rather than an ASSERT, so that a failing statement still reaches the free and the
    // close below. An open connection left here could hold a lock on the file the store opens
    // next.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Root passes every file-mode check through its capability to override them, so a read-only save
// is writable to root. While this object lives, that capability is out of this thread's effective
// set (it stays permitted and comes back after): the file's mode binds root as it binds a player,
// and the store meets a save the system really refuses to open for writing.
class Mode_Checks_Bind_Root {
public:
    // Leaves problem_ empty in two cases: the user is not root, so nothing has to change, or the
    // capability was really lowered.
    Mode_Checks_Bind_Root() {
#if defined(__linux__)
        if (::geteuid() != 0)
            return;
        // Fills both elements of saved_, which serve as the starting point for the lowered set and
        // as the state the destructor puts back.
        if (::syscall(SYS_capget, &header_, saved_) != 0) {
            problem_ = "capget failed";
            return;
        }
        // Starts from a full copy because capset replaces whole sets: anything not copied would be
        // dropped too. CAP_DAC_OVERRIDE is capability 1, so the index is 0 and the mask is 1 << 1
        // = 2; only that bit of the first element is cleared.
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        if (::syscall(SYS_capset, &header_, lowered) != 0) {
            problem_ = "capset failed";
            return;
        }
        // Set only after capset succeeded, so the destructor never writes back a saved_ that was
        // not filled or not needed.
        lowered_ = true;
#else
        if (::geteuid() == 0)
            problem_ = "no way to make file modes bind root here";
#endif
    }
    ~Mode_Checks_Bind_Root() {
#if defined(__linux__)
        if (lowered_)
            ::syscall(SYS_capset, &header_, saved_);
#endif
    }
    // A copy would carry lowered_ as well, and the first of the two to be destroyed would give the
    // capability back while the other still lives.
    Mode_Checks_Bind_Root(const Mode_Checks_Bind_Root&) = delete;
    Mode_Checks_Bind_Root& operator=(const Mode_Checks_Bind_Root&) = delete;
    // Empty when file modes now bind this thread.
    const std::string& Problem() const { return problem_; }

private:
    std::string problem_;
#if defined(__linux__)
    // The 0 is the pid field and means the calling thread, so other threads keep their
    // capabilities.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 capability sets are 64 bits wide and are passed as two 32-bit halves, hence two
    // elements.
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
#endif
};

// GoogleTest builds a new fixture for each test, so no file carries over from one test to the
// next. The members depend on their order: dir is built from folder, and file from dir.
struct Sqlite_Store_Fixture : ::testing::Test {
    const eng::testing::Temp_Folder folder{"kv"};
    // Emptied before each case of a table; the store makes the folders of a new file itself.
    const fs::path dir = folder / "save";
    const fs::path file = dir / "nested" / "folder" / "save.db";

    // A healthy save with enough rows to span several pages.
    void Make_Save(int rows) {
        // The store is local, so its connection is closed on return and callers can edit the
        // file's bytes directly.
        Sqlite_Key_Value_Store store(file.string());
        ASSERT_TRUE(store.Is_Healthy()) << store.Problem();
        std::vector<Key_Value_Store::Entry> entries;
        // With 200 rows the values alone take 20,000 bytes, more than four pages of 4096. With 0
        // rows only "Level" is saved.
        for (int i = 0; i < rows; ++i) entries.push_back({"key" + std::to_string(i), std::string(100, 'x')});
        entries.push_back({"Level", 3});
        ASSERT_TRUE(store.Save(entries));
    }
};

TEST_F(Sqlite_Store_Fixture, RoundTripKeepsTypesAndDefaults) {
    const std::string tricky_key = "'); DROP TABLE entries; --";
    // The length is given because a plain C string would end at the zero byte and leave just "a".
    const std::string nul_text("a\0b", 3);
    {
        Sqlite_Key_Value_Store store(file.string());
        ASSERT_TRUE(store.Is_Healthy()) << store.Problem();
        EXPECT_TRUE(fs::exists(file));  // folders were created
        EXPECT_EQ(store.Get_Int("Coins", 17), 17);
        EXPECT_EQ(store.Get_String("Items", "none"), "none");
        ASSERT_TRUE(store.Save({{"Coins", 250},
                                {"Min", std::numeric_limits<int>::min()},
                                {"Max", std::numeric_limits<int>::max()},
                                {"Items", std::string("Heater_1>4\\Painter_2>3")},
                                {"Digits", std::string("12")},
                                {"Empty", std::string()},
                                {"Nul", nul_text},
                                {"Unicode", std::string("n\xC3\xA9on \xE2\x9C\xA8")},
                                {tricky_key, 1}}));
        // The key already exists, so this takes the ON CONFLICT branch of the upsert and replaces
        // 250 instead of adding a second row.
        ASSERT_TRUE(store.Set_Int("Coins", 300));
        ASSERT_TRUE(store.Set_String("Min", "now text"));  // a key may change its type
        EXPECT_EQ(store.Get_Int("Coins"), 300);
    }
    Sqlite_Key_Value_Store store(file.string());
    ASSERT_TRUE(store.Is_Healthy()) << store.Problem();
    EXPECT_EQ(store.Get_Int("Coins"), 300);
    EXPECT_EQ(store.Get_String("Min"), "now text");
    // "Min" now holds text, so the int lookup finds the wrong type in the cache and returns the
    // fallback; nothing is converted.
    EXPECT_EQ(store.Get_Int("Min", -1), -1);
    EXPECT_EQ(store.Get_Int("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.Get_String("Items"), "Heater_1>4\\Painter_2>3");
    EXPECT_EQ(store.Get_String("Digits"), "12");  // text that looks like a number stays text
    EXPECT_EQ(store.Get_Int("Digits", -1), -1);
    EXPECT_TRUE(store.Has_Key("Empty"));
    EXPECT_EQ(store.Get_String("Empty", "fallback"), "");
    // Load_Entries takes the length from sqlite3_column_bytes, which is what keeps the part after
    // the zero byte.
    EXPECT_EQ(store.Get_String("Nul"), nul_text);
    EXPECT_EQ(store.Get_String("Unicode"), "n\xC3\xA9on \xE2\x9C\xA8");
    EXPECT_EQ(store.Get_Int(tricky_key), 1);
    EXPECT_EQ(store.Get_String("Coins", "fallback"), "fallback");
    EXPECT_FALSE(store.Has_Key("Missing"));
}

TEST_F(Sqlite_Store_Fixture, FailingEntryMidSaveLeavesNothing) {
    {
        Sqlite_Key_Value_Store store(file.string());
        ASSERT_TRUE(store.Set_Int("Coins", 1));
        // "Coins" is written inside the transaction, then the empty key breaks the table's CHECK,
        // so the loop stops before "Level" and the transaction is rolled back. The cache changes
        // only after a successful save, so it still says 1.
        EXPECT_FALSE(store.Save({{"Coins", 5}, {"", 2}, {"Level", 3}}));
        // A refused entry says nothing against the file, so the store must not turn unhealthy.
        EXPECT_TRUE(store.Is_Healthy());
        EXPECT_NE(store.Problem(), "");
        EXPECT_EQ(store.Get_Int("Coins"), 1);
        EXPECT_FALSE(store.Has_Key("Level"));
        ASSERT_TRUE(store.Set_Int("Level", 4));  // the store stays usable
        EXPECT_EQ(store.Problem(), "");
    }
    // The checks above read the first store's cache; this one shows that the rollback holds in the
    // file as well.
    Sqlite_Key_Value_Store reopened(file.string());
    EXPECT_EQ(reopened.Get_Int("Coins"), 1);
    EXPECT_EQ(reopened.Get_Int("Level"), 4);
    EXPECT_FALSE(reopened.Has_Key(""));
}

TEST_F(Sqlite_Store_Fixture, CommitBlockedByAnotherProgramLeavesNothing) {
    Make_Save(0);
    // With a timeout of 0 the blocked commit fails at once instead of waiting out the default 1000
    // ms.
    Sqlite_Key_Value_Store store(file.string(), 0);
    ASSERT_TRUE(store.Is_Healthy()) << store.Problem();

    // Another connection in the middle of a read keeps the commit from taking the file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT key FROM entries;", -1, &read, nullptr), SQLITE_OK);
    // Stopping at the first row keeps the reader's shared lock. BEGIN IMMEDIATE and the upserts
    // can live beside that lock, but COMMIT needs the file exclusively and gets SQLITE_BUSY, which
    // leaves the transaction open for Save to roll back.
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_FALSE(store.Save({{"Level", 9}, {"Coins", 9}}));
    // The statement has to go first: sqlite3_close refuses a connection that still has one, and
    // the lock would remain.
    sqlite3_finalize(read);
    sqlite3_close(other);

    EXPECT_EQ(store.Get_Int("Level"), 3);
    EXPECT_FALSE(store.Has_Key("Coins"));
    // Succeeds only if the failed save ended its transaction, since BEGIN IMMEDIATE fails inside
    // an open one.
    EXPECT_TRUE(store.Save({{"Coins", 10}}));
    Sqlite_Key_Value_Store reopened(file.string());
    EXPECT_EQ(reopened.Get_Int("Level"), 3);
    EXPECT_EQ(reopened.Get_Int("Coins"), 10);
}

TEST_F(Sqlite_Store_Fixture, EmptyExistingFileIsANewSave) {
    fs::create_directories(file.parent_path());
    Write_Bytes(file, "");
    Sqlite_Key_Value_Store store(file.string());
    ASSERT_TRUE(store.Is_Healthy()) << store.Problem();
    EXPECT_TRUE(store.Set_Int("Level", 1));
}

// Each case leaves a file at the save path that the store must not trust.
struct Bad_File_Case {
    // Make receives the fixture as an argument, so the lambdas need no captures; Name labels the
    // failures of its case.
    const char* Name;
    std::function<void(Sqlite_Store_Fixture&)> Make;
};

TEST_F(Sqlite_Store_Fixture, UntrustedFilesOpenUnhealthyAndStayByteForByte) {
    const Bad_File_Case cases[] = {
        {"one byte",
         [](Sqlite_Store_Fixture& f) { Write_Bytes(f.file, "x"); }},  // SQLite would take it as empty
        {"short text file", [](Sqlite_Store_Fixture& f) { Write_Bytes(f.file, "hello"); }},
        {"long garbage", [](Sqlite_Store_Fixture& f) { Write_Bytes(f.file, std::string(8192, '\x5A')); }},
        {"header only",
         [](Sqlite_Store_Fixture& f) { Write_Bytes(f.file, std::string("SQLite format 3\0", 16) + "junk"); }},
        {"truncated save",
         [](Sqlite_Store_Fixture& f) {
             f.Make_Save(200);
             // Keeps page 1 alone, so the header still counts pages that the file no longer has.
             Write_Bytes(f.file, Read_Bytes(f.file).substr(0, 4096));
         }},
        {"corrupted page",
         [](Sqlite_Store_Fixture& f) {
             f.Make_Save(200);
             std::string bytes = Read_Bytes(f.file);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites page 2 after its first 8 bytes; at i = 4104, for example, 4104 * 31 =
             // 127224 is cut to the byte 0xF8. Page 1 and the file size stay as they were, so the
             // damage lies outside the header.
             for (size_t i = 4096 + 8; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
             Write_Bytes(f.file, bytes);
         }},
        {"key index disagrees with the table",
         [](Sqlite_Store_Fixture& f) {
             f.Make_Save(1);
             std::string bytes = Read_Bytes(f.file);
             const size_t at = bytes.find("Level");  // in the table or in its key index, not both
             ASSERT_NE(at, std::string::npos);
             // Turns one copy of "Level" into "Lefel". The length is unchanged, so the page stays
             // well formed and only the comparison of index and table can tell.
             bytes[at + 2] = 'f';
             Write_Bytes(f.file, bytes);
         }},
        {"foreign database",
         [](Sqlite_Store_Fixture& f) {
             Raw_Sql(f.file, "CREATE TABLE notes (x); INSERT INTO notes VALUES (1);");
         }},
        {"newer schema version",
         [](Sqlite_Store_Fixture& f) {
             f.Make_Save(1);
             Raw_Sql(f.file, "PRAGMA user_version = 2;");
         }},
        {"other table layout",
         [](Sqlite_Store_Fixture& f) {
             // 1313165134 is 0x4E454F4E, the store's own application id, and the version matches
             // too. What differs is the CREATE TABLE text, which Check_Schema compares whole.
             Raw_Sql(f.file,
                     "PRAGMA application_id = 1313165134; PRAGMA user_version = 1;"
                     "CREATE TABLE entries (key TEXT PRIMARY KEY, value REAL);");
         }},
        {"value of another type",
         [](Sqlite_Store_Fixture& f) {
             f.Make_Save(1);
             Raw_Sql(f.file,
                     "PRAGMA ignore_check_constraints = ON; INSERT INTO entries VALUES ('Real', 2.5);");
         }},
        {"fuzzer finding: a short file without a schema, whose save read back wrong",
         [](Sqlite_Store_Fixture& f) {
             Write_Bytes(f.file, Read_Bytes(NEON_SOURCE_DIR "/fuzz/corpus/Sqlite_Key_Value_Store_fuzz/"
                                                            "short_file_without_schema.db"));
             // Guards the sample itself: 121 bytes have room for the 100-byte header but not for
             // SQLite's smallest page, 512 bytes.
             ASSERT_EQ(fs::file_size(f.file), 121u);
         }},
        {"empty database of another program",
         [](Sqlite_Store_Fixture& f) { Raw_Sql(f.file, "CREATE TABLE t (x); DROP TABLE t;"); }},
        {"save with a page cut off",
         [](Sqlite_Store_Fixture& f) {
             f.Make_Save(200);
             const std::string bytes = Read_Bytes(f.file);
             Write_Bytes(f.file, bytes.substr(0, bytes.size() - 4096));
         }},
        {"save with half a page appended",
         [](Sqlite_Store_Fixture& f) {
             f.Make_Save(1);
             // Adds half of a 4096-byte page, so the size is no longer a whole number of pages.
             Write_Bytes(f.file, Read_Bytes(f.file) + std::string(2048, '\0'));
         }},
        {"number out of int range",
         [](Sqlite_Store_Fixture& f) {
             f.Make_Save(1);
             // 4294967296 is 2^32: a valid integer for the table's CHECK, but past the int maximum
             // of 2147483647. Cut to 32 bits it would read as 0, so Load_Entries has to refuse it.
             Raw_Sql(f.file, "INSERT INTO entries VALUES ('Big', 4294967296);");
         }},
    };
    for (const Bad_File_Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(dir);
        fs::create_directories(file.parent_path());
        c.Make(*this);
        // Taken after Make has closed its connections, so any later difference comes from the
        // store.
        const std::string before = Read_Bytes(file);
        {
            Sqlite_Key_Value_Store store(file.string());
            EXPECT_FALSE(store.Is_Healthy());
            EXPECT_TRUE(store.Is_Untrusted());
            EXPECT_NE(store.Problem(), "");
            // The file may well hold a "Level" of 3, and some cases load rows before they meet the
            // bad one. Getting -7 shows that a failed open also empties the cache.
            EXPECT_EQ(store.Get_Int("Level", -7), -7);
            EXPECT_FALSE(store.Has_Key("key0"));
            EXPECT_FALSE(store.Save({{"Level", 1}}));
            EXPECT_FALSE(store.Set_String("Items", "x"));
        }
        EXPECT_EQ(Read_Bytes(file), before);
        EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    }
}

TEST_F(Sqlite_Store_Fixture, AKeyFromTheFileIsEchoedEscapedInTheProblem) {
    // The problem becomes a log line; the file's own key must not be able to add lines to it.
    Make_Save(1);
    // The number is there to make the load fail with a message that quotes the key. The \n is a
    // real line break in the stored key, while the message must show it as a backslash and an n.
    Raw_Sql(file, "INSERT INTO entries VALUES ('A\nerror: forged', 4294967296);");  // out of int range
    Sqlite_Key_Value_Store store(file.string());
    EXPECT_TRUE(store.Is_Untrusted());
    EXPECT_EQ(store.Problem().find('\n'), std::string::npos) << store.Problem();
    EXPECT_NE(store.Problem().find("for key \"A\\nerror: forged\""), std::string::npos) << store.Problem();
}

// One header field at a time set to what SQLite accepts but the store never writes.
TEST_F(Sqlite_Store_Fixture, HeaderFieldsTheStoreNeverWritesAreRefused) {
    // Offset counts from the start of the file. Header numbers are big-endian, so the bytes 10 01
    // at offset 16 mean a page size of 0x1001 = 4097.
    struct Field {
        const char* Name;
        size_t Offset;
        std::string Bytes;
    };
    const Field fields[] = {
        {"page size not a power of two", 16, std::string("\x10\x01", 2)},
        {"WAL versions", 18, std::string("\x02\x02", 2)},
        {"reserved bytes per page", 20, std::string("\x08", 1)},
        {"payload fraction", 21, std::string("\x41", 1)},
        {"page count", 28, std::string("\x00\x00\x00\x09", 4)},
        {"free list without a trunk", 36, std::string("\x00\x00\x00\x01", 4)},
        {"schema format", 44, std::string("\x00\x00\x00\x05", 4)},
        {"auto-vacuum", 52, std::string("\x00\x00\x00\x01", 4)},
        {"text encoding", 56, std::string("\x00\x00\x00\x02", 4)},
        {"reserved header space", 80, std::string("\x01", 1)},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE(field.Name);
        fs::remove_all(dir);
        Make_Save(1);
        std::string bytes = Read_Bytes(file);
        // Replaces as many bytes as it inserts, so the file size and the other fields stay valid
        // and the one edited field is what gets refused.
        bytes.replace(field.Offset, field.Bytes.size(), field.Bytes);
        Write_Bytes(file, bytes);
        {
            Sqlite_Key_Value_Store store(file.string());
            EXPECT_FALSE(store.Is_Healthy());
            EXPECT_TRUE(store.Is_Untrusted());
            EXPECT_NE(store.Problem(), "");
            EXPECT_FALSE(store.Save({{"Level", 5}}));
        }
        EXPECT_EQ(Read_Bytes(file), bytes);
    }
}

// A save the player cannot write is still played; every save is refused and says why.
TEST_F(Sqlite_Store_Fixture, ReadOnlySaveIsReadAndRefusesToSave) {
    Make_Save(1);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = Read_Bytes(file);
    {
        // Must come before the store, because the mode is checked when the file is opened. Being
        // declared first, it is also destroyed last.
        const Mode_Checks_Bind_Root as_a_player;
        ASSERT_EQ(as_a_player.Problem(), "");
        Sqlite_Key_Value_Store store(file.string());
        EXPECT_TRUE(store.Is_Healthy());
        EXPECT_TRUE(store.Is_Read_Only());
        EXPECT_FALSE(store.Is_Untrusted());
        EXPECT_EQ(store.Get_Int("Level"), 3);
        EXPECT_FALSE(store.Save({{"Level", 4}}));
        // Save returns before it clears the problem when the store is read-only, so the message
        // set at open is still there.
        EXPECT_NE(store.Problem().find("read-only"), std::string::npos) << store.Problem();
        EXPECT_EQ(store.Get_Int("Level"), 3);
    }
    EXPECT_EQ(Read_Bytes(file), before);
    fs::permissions(file, fs::perms::owner_all);
}

TEST_F(Sqlite_Store_Fixture, PathThatIsAFolderIsUnhealthy) {
    // Makes a folder at the save path itself, not only its parents, so the path exists but is not
    // a regular file.
    fs::create_directories(file);
    Sqlite_Key_Value_Store store(file.string());
    EXPECT_FALSE(store.Is_Healthy());
    EXPECT_NE(store.Problem(), "");
    EXPECT_FALSE(store.Set_Int("Level", 1));
    EXPECT_TRUE(fs::is_empty(file));
}

// The folder is the app's: its name below the XDG data home, or the folder it names itself.
TEST(Sqlite_Store, DefaultPathIsInTheAppsFolderByXdgRules) {
    // The variable values are passed in, so the result does not depend on the environment the
    // tests run in.
    const App_Identity neon{"neon-workshop", ""};
    const App_Identity other{"other-game", ""};
    const App_Identity placed{"neon-workshop", "/srv/saves"};
    const struct {
        // Refers to the identities declared above, which therefore have to outlive the table.
        const App_Identity& App;
        const char* Xdg;
        const char* Home;
        const char* Expected;
    } cases[] = {
        {neon, "/data", "/home/p", "/data/neon-workshop/save.db"},
        {neon, "", "/home/p", "/home/p/.local/share/neon-workshop/save.db"},
        {neon, nullptr, "/home/p", "/home/p/.local/share/neon-workshop/save.db"},
        {neon, "relative/dir", "/home/p", "/home/p/.local/share/neon-workshop/save.db"},
        {neon, nullptr, nullptr, "neon-workshop/save.db"},
        {other, "/data", "/home/p", "/data/other-game/save.db"},
        {placed, "/data", "/home/p", "/srv/saves/save.db"},
    };
    // A null variable is printed as "(unset)" because streaming a null char pointer is undefined.
    for (const auto& c : cases)
        EXPECT_EQ(
            (fs::path(Sqlite_Key_Value_Store::App_Folder_For(c.App, c.Xdg, c.Home)) / "save.db").string(),
            c.Expected)
            << c.App.Name << " " << (c.Xdg ? c.Xdg : "(unset)");
}

}  // namespace
}  // namespace eng
