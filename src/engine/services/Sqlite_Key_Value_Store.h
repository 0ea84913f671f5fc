// Sqlite_Key_Value_Store: the saved game as one SQLite file, read once at open and cached in memory.
#pragma once

#include <map>
#include <string>

#include "engine/platform/App_Identity.h"
#include "engine/services/Key_Value_Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Sqlite_Key_Value_Store final : public Key_Value_Store {
public:
    // Opens the store at `path`, creating its folders and the file when missing (":memory:" keeps
    // it in memory). Never throws: a file that is not a save of ours, is corrupt or cannot be read
    // leaves the store unhealthy and the file untouched. A file is trusted only when its SQLite
    // header matches what this store writes, its size agrees with the header and SQLite's
    // integrity check passes. `busy_timeout_ms` is how long a save waits for another program
    // that holds the file.
    explicit Sqlite_Key_Value_Store(std::string path, int busy_timeout_ms = 1000);
    ~Sqlite_Key_Value_Store() override;
    Sqlite_Key_Value_Store(const Sqlite_Key_Value_Store&) = delete;
    Sqlite_Key_Value_Store& operator=(const Sqlite_Key_Value_Store&) = delete;

    // The folder of `app`'s files: its Data_Folder when set, else $XDG_DATA_HOME/<name>, else
    // $HOME/.local/share/<name>, else <name> in the working folder.
    static std::string App_Folder(const App_Identity& app);
    // The same rule for given variable values (null or empty: unset). A relative XDG_DATA_HOME
    // is ignored, as the XDG rules require.
    static std::string App_Folder_For(const App_Identity& app, const char* xdg_data_home, const char* home);
    // save.db in App_Folder(app).
    static std::string Default_Path(const App_Identity& app);
    // The store of the platforms that keep the save in a file: ":memory:" keeps nothing, "" is
    // Default_Path(app), anything else is the file's path.
    static std::unique_ptr<Key_Value_Store> Open_Location(const std::string& location,
                                                          const App_Identity& app);

    int Get_Int(const std::string& key, int fallback = 0) const override;
    std::string Get_String(const std::string& key, const std::string& fallback = "") const override;
    bool Has_Key(const std::string& key) const override;
    // One transaction for all entries; it counts as saved (true, and the cache changes) only
    // when a fresh read-only connection finds every entry in the file as written. A save that
    // does not read back leaves the store unhealthy and untrusted. An empty key makes the whole
    // save fail.
    bool Save(const std::vector<Entry>& entries) override;
    bool Is_Healthy() const override { return healthy_; }
    // Why the store is unhealthy; while healthy, why the last save failed ("" if it succeeded).
    std::string Problem() const override { return problem_; }
    // The file could be read but is not a save this game trusts: damaged, foreign or of a newer
    // schema, or a save did not read back. (Unreadable files, folders and locks are not.)
    bool Is_Untrusted() const override { return untrusted_; }
    // The saved values were read, but the file cannot be written: every save is refused.
    bool Is_Read_Only() const override { return read_only_; }
    // Renames the file (and a journal beside it) to "<path>.corrupt-YYYY-MM-DD-HHMMSS" (with a
    // number added if that name is taken) and opens a fresh file at the path.
    bool Set_Aside(std::string& kept_as) override;
    const std::string& Path() const { return path_; }
    std::string Location() const override { return path_; }

private:
    bool Open();
    void Open_Or_Fail();
    bool Create_Schema();
    bool Check_Schema();
    bool Load_Entries();
    bool Exec(const char* sql);
    bool Reads_Back(const std::vector<Entry>& entries, std::string& why) const;
    bool Fail(std::string why);
    bool Fail_Untrusted(std::string why);
    bool Fail_Read(const std::string& what);
    std::string Sqlite_Error() const;
    void Close();

    std::string path_;
    int busy_timeout_ms_ = 1000;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Value> cache_;
    bool healthy_ = false;
    bool read_only_ = false;
    bool untrusted_ = false;
    std::string problem_;
};

}  // namespace eng
