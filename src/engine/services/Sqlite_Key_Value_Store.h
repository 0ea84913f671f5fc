// Sqlite_Key_Value_Store: the saved game as one SQLite file, read once at open and cached in memory.
#pragma once

#include <map>
#include <string>

#include "engine/services/Key_Value_Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Sqlite_Key_Value_Store final : public Key_Value_Store {
public:
    // Opens the store at `path`, creating its folders and the file when missing (":memory:" keeps
    // it in memory). Never throws: a file that is not a save of ours, is corrupt or cannot be read
    // leaves the store unhealthy and the file untouched. `busy_timeout_ms` is how long a save waits
    // for another program that holds the file.
    explicit Sqlite_Key_Value_Store(std::string path, int busy_timeout_ms = 1000);
    ~Sqlite_Key_Value_Store() override;
    Sqlite_Key_Value_Store(const Sqlite_Key_Value_Store&) = delete;
    Sqlite_Key_Value_Store& operator=(const Sqlite_Key_Value_Store&) = delete;

    // $XDG_DATA_HOME/neon-workshop/save.db, else $HOME/.local/share/neon-workshop/save.db,
    // else neon-workshop/save.db in the working folder.
    static std::string Default_Path();
    // The same rule for given variable values (null or empty: unset). A relative XDG_DATA_HOME
    // is ignored, as the XDG rules require.
    static std::string Default_Path_For(const char* xdg_data_home, const char* home);
    // The store of the platforms that keep the save in a file: ":memory:" keeps nothing, "" is
    // Default_Path(), anything else is the file's path.
    static std::unique_ptr<Key_Value_Store> Open_Location(const std::string& location);

    int Get_Int(const std::string& key, int fallback = 0) const override;
    std::string Get_String(const std::string& key, const std::string& fallback = "") const override;
    bool Has_Key(const std::string& key) const override;
    // One transaction for all entries; the cache changes only after the commit succeeded.
    // An empty key makes the whole save fail.
    bool Save(const std::vector<Entry>& entries) override;
    bool Is_Healthy() const override { return healthy_; }
    // Why the store is unhealthy; while healthy, why the last save failed ("" if it succeeded).
    std::string Problem() const override { return problem_; }
    const std::string& Path() const { return path_; }
    std::string Location() const override { return path_; }

private:
    bool Open(int busy_timeout_ms);
    bool Create_Schema();
    bool Check_Schema();
    bool Load_Entries();
    bool Exec(const char* sql);
    bool Fail(std::string why);
    std::string Sqlite_Error() const;
    void Close();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Value> cache_;
    bool healthy_ = false;
    std::string problem_;
};

}  // namespace eng
