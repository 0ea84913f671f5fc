#include "engine/services/Sqlite_Key_Value_Store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/services/Engine_Assert.h"
#include "engine/services/Log_Text.h"
#include "engine/services/Memory_Key_Value_Store.h"
#include "engine/services/Sqlite_File_Header.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Marks files written by this game, so a foreign database at our path is never taken for a save.
constexpr int kApplicationId = 0x4E454F4E;  // "NEON"
constexpr int kSchemaVersion = 1;

// The value column has no declared type, so SQLite keeps each value as written (a type such as
// ANY or NUMERIC would turn the text "12" into an integer); the checks keep the table to what
// the store can answer.
constexpr const char* kCreateSchema =
    "CREATE TABLE entries ("
    " key TEXT PRIMARY KEY NOT NULL CHECK (typeof(key) = 'text' AND key <> ''),"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ")";

// Finalizes a query statement on every path out of a function.
struct Statement {
    sqlite3_stmt* Handle = nullptr;
    ~Statement() { sqlite3_finalize(Handle); }
};

}  // namespace

Sqlite_Key_Value_Store::Sqlite_Key_Value_Store(std::string path, int busy_timeout_ms)
    : path_(std::move(path)), busy_timeout_ms_(busy_timeout_ms) {
    Open_Or_Fail();
}

void Sqlite_Key_Value_Store::Open_Or_Fail() {
    healthy_ = Open();
    if (!healthy_) {
        Close();
        cache_.clear();
    }
}

bool Sqlite_Key_Value_Store::Set_Aside(std::string& kept_as) {
    kept_as.clear();
    if (path_ == ":memory:") {
        Close();
    } else {
        char stamp[32] = "undated";
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local))
            std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
        std::string target = path_ + ".corrupt-" + stamp;
        std::error_code ec;
        for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-journal", ec); ++n)
            target = path_ + ".corrupt-" + stamp + "-" + std::to_string(n);
        Close();
        if (fs::exists(path_, ec)) {
            fs::rename(path_, target, ec);
            if (ec) {
                problem_ = "cannot keep save " + path_ + " aside as " + target + ": " + ec.message();
                Open_Or_Fail();
                return false;
            }
            kept_as = target;
        }
        // A journal belongs to the file it was written for: left here, SQLite would roll the
        // fresh file back with it.
        if (fs::exists(path_ + "-journal", ec))
            fs::rename(path_ + "-journal", target + "-journal", ec);
    }
    cache_.clear();
    problem_.clear();
    read_only_ = false;
    untrusted_ = false;
    Open_Or_Fail();
    return true;
}

Sqlite_Key_Value_Store::~Sqlite_Key_Value_Store() { Close(); }

std::unique_ptr<Key_Value_Store> Sqlite_Key_Value_Store::Open_Location(const std::string& location,
                                                                       const App_Identity& app) {
    if (location == ":memory:")
        return std::make_unique<Memory_Key_Value_Store>();
    return std::make_unique<Sqlite_Key_Value_Store>(location.empty() ? Default_Path(app) : location);
}

std::string Sqlite_Key_Value_Store::App_Folder(const App_Identity& app) {
    return App_Folder_For(app, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string Sqlite_Key_Value_Store::App_Folder_For(const App_Identity& app, const char* xdg_data_home,
                                                   const char* home) {
    if (!app.Data_Folder.empty())
        return app.Data_Folder;
    // The name is the app's own constant; one that could leave the data home is a programming error.
    ENG_ASSERT(!app.Name.empty() && app.Name != "." && app.Name != ".." &&
                   app.Name.find_first_of("/\\") == std::string::npos,
               "the app's name must be a plain folder name");
    fs::path base;
    if (xdg_data_home && *xdg_data_home && fs::path(xdg_data_home).is_absolute())
        base = xdg_data_home;
    else if (home && *home)
        base = fs::path(home) / ".local" / "share";
    return (base / app.Name).string();
}

std::string Sqlite_Key_Value_Store::Default_Path(const App_Identity& app) {
    return (fs::path(App_Folder(app)) / "save.db").string();
}

bool Sqlite_Key_Value_Store::Open() {
    const bool in_memory = path_ == ":memory:";
    const fs::path file(path_);
    Sqlite_File_Header::Result look;
    if (!in_memory) {
        std::error_code ec;
        if (file.has_parent_path())
            fs::create_directories(file.parent_path(), ec);
        if (ec)
            return Fail("cannot create save folder " + file.parent_path().string() + ": " + ec.message());
        look = Sqlite_File_Header::Inspect(file);
        if (look.Verdict == Sqlite_File_Header::e_Verdict::Unreadable)
            return Fail(look.Why);
        // A journal left by a crash is rolled back by SQLite's first read; only then does the file
        // show what was last committed. Without one, a file we do not trust is never opened.
        std::error_code journal_ec;
        const bool hot_journal = fs::file_size(path_ + "-journal", journal_ec) > 0 && !journal_ec;
        if (look.Verdict == Sqlite_File_Header::e_Verdict::Untrusted && !hot_journal)
            return Fail_Untrusted(look.Why);
    }

    // No SQLITE_OPEN_URI: the path is always a plain file name, never parsed for options.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK)
        return Fail("cannot open save " + path_ + ": " + Sqlite_Error());
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busy_timeout_ms_);
    // The file comes from outside the program: SQLite checks every cell's size as it reads, and
    // nothing in the file may change how the connection behaves.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    if (!Exec("PRAGMA cell_size_check = ON;"))
        return false;

    // Rollback journal (the default) with synchronous=FULL: a save happens only at the end of a
    // level, so its few fsyncs cost nothing, and a commit that returned is on disk even if the
    // phone loses power at once. WAL would add -wal/-shm files beside the save (and lose the last
    // commit on power loss with NORMAL) for write throughput this game does not need.
    if (!Exec("PRAGMA synchronous = FULL;"))
        return false;

    Statement header;
    if (sqlite3_prepare_v2(db_,
                           "SELECT (SELECT application_id FROM pragma_application_id),"
                           " (SELECT user_version FROM pragma_user_version),"
                           " (SELECT count(*) FROM sqlite_master);",
                           -1, &header.Handle, nullptr) != SQLITE_OK ||
        sqlite3_step(header.Handle) != SQLITE_ROW)
        return Fail_Read("cannot read save " + path_);
    const int application_id = sqlite3_column_int(header.Handle, 0);
    const int version = sqlite3_column_int(header.Handle, 1);
    const int object_count = sqlite3_column_int(header.Handle, 2);
    if (!in_memory) {
        look = Sqlite_File_Header::Inspect(file);  // after any rollback
        if (look.Verdict == Sqlite_File_Header::e_Verdict::Unreadable)
            return Fail(look.Why);
        if (look.Verdict == Sqlite_File_Header::e_Verdict::Untrusted)
            return Fail_Untrusted(look.Why);
    }

    if (application_id == 0 && version == 0 && object_count == 0) {
        // Only a new file may be given our schema: every file we write has it from its first commit.
        if (look.Verdict != Sqlite_File_Header::e_Verdict::New)
            return Fail_Untrusted("save " + path_ + " is a database without a Neon Workshop save in it");
        if (!Create_Schema())
            return false;
    } else {
        if (application_id != kApplicationId)
            return Fail_Untrusted("save " + path_ + " is not a Neon Workshop save (application id " +
                                  std::to_string(application_id) + ")");
        if (version != kSchemaVersion)
            return Fail_Untrusted("save " + path_ + " has schema version " + std::to_string(version) +
                                  ", expected " + std::to_string(kSchemaVersion));
        if (!Check_Schema())
            return false;
    }
    if (!Load_Entries())
        return false;

    if (sqlite3_db_readonly(db_, "main") == 1) {
        // Its progress can still be played; saving is refused and said at every attempt.
        read_only_ = true;
        problem_ = "save " + path_ + " is read-only: progress will not be saved";
        return true;
    }
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO entries (key, value) VALUES (?1, ?2)"
                           " ON CONFLICT (key) DO UPDATE SET value = excluded.value;",
                           -1, &upsert_, nullptr) != SQLITE_OK)
        return Fail("cannot prepare save statement: " + Sqlite_Error());
    return true;
}

bool Sqlite_Key_Value_Store::Create_Schema() {
    if (!Exec("BEGIN IMMEDIATE;"))
        return false;
    const std::string pragmas = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
    if (Exec(kCreateSchema) && Exec(pragmas.c_str()) && Exec("COMMIT;"))
        return true;
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    return false;
}

bool Sqlite_Key_Value_Store::Check_Schema() {
    // integrity_check rather than quick_check: only it finds a key index that disagrees with the
    // table, after which a save could update one row and leave another to be read back.
    Statement integrity;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check;", -1, &integrity.Handle, nullptr) != SQLITE_OK ||
        sqlite3_step(integrity.Handle) != SQLITE_ROW)
        return Fail_Read("cannot check save " + path_);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(integrity.Handle, 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0)
        return Fail_Untrusted("save " + path_ + " is corrupt: " + (verdict ? verdict : "no verdict"));

    Statement table;
    if (sqlite3_prepare_v2(db_, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'entries';",
                           -1, &table.Handle, nullptr) != SQLITE_OK)
        return Fail_Read("cannot read save " + path_);
    const int rc = sqlite3_step(table.Handle);
    const auto* sql =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(table.Handle, 0)) : nullptr;
    // The schema text is compared whole: it is ours, written once at creation.
    if (!sql || std::strcmp(sql, kCreateSchema) != 0)
        return Fail_Untrusted("save " + path_ + " has an unexpected table layout");
    return true;
}

bool Sqlite_Key_Value_Store::Load_Entries() {
    Statement rows;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM entries;", -1, &rows.Handle, nullptr) != SQLITE_OK)
        return Fail_Read("cannot read save " + path_);
    int rc;
    while ((rc = sqlite3_step(rows.Handle)) == SQLITE_ROW) {
        const auto* key_text = reinterpret_cast<const char*>(sqlite3_column_text(rows.Handle, 0));
        std::string key(key_text ? key_text : "", static_cast<size_t>(sqlite3_column_bytes(rows.Handle, 0)));
        switch (sqlite3_column_type(rows.Handle, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(rows.Handle, 1);
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                    return Fail_Untrusted("save " + path_ + " holds an out-of-range number for key \"" +
                                          Log_Text::Escaped(key) + "\"");
                cache_[std::move(key)] = static_cast<int>(v);
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.Handle, 1));
                cache_[std::move(key)] =
                    std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(rows.Handle, 1)));
                break;
            }
            default:
                return Fail_Untrusted("save " + path_ + " holds a value of unexpected type for key \"" +
                                      Log_Text::Escaped(key) + "\"");
        }
    }
    if (rc != SQLITE_DONE)
        return Fail_Read("cannot read save " + path_);
    return true;
}

int Sqlite_Key_Value_Store::Get_Int(const std::string& key, int fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end())
        return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

std::string Sqlite_Key_Value_Store::Get_String(const std::string& key, const std::string& fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end())
        return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

bool Sqlite_Key_Value_Store::Has_Key(const std::string& key) const { return cache_.count(key) != 0; }

bool Sqlite_Key_Value_Store::Save(const std::vector<Entry>& entries) {
    if (!healthy_)
        return false;
    if (read_only_)
        return false;  // problem_ says so since the open
    problem_.clear();
    if (!Exec("BEGIN IMMEDIATE;"))
        return false;
    bool ok = true;
    for (const Entry& e : entries) {
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        sqlite3_bind_text(upsert_, 1, e.Key.data(), static_cast<int>(e.Key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&e.Val))
            sqlite3_bind_int(upsert_, 2, *i);
        else {
            const std::string& s = std::get<std::string>(e.Val);
            sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(upsert_) != SQLITE_DONE) {
            problem_ = "cannot save key \"" + e.Key + "\": " + Sqlite_Error();
            ok = false;
            break;
        }
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);  // the bound texts belong to the caller
    if (ok)
        ok = Exec("COMMIT;");
    if (!ok) {
        // A failed COMMIT may leave the transaction open (SQLITE_BUSY) or have ended it already.
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        return false;
    }
    // A commit is a save only once the file, read afresh, gives back what was written.
    std::string why;
    if (!Reads_Back(entries, why)) {
        problem_ = "save " + path_ + " did not read back after writing: " + why;
        untrusted_ = true;
        healthy_ = false;
        Close();
        cache_.clear();
        return false;
    }
    for (const Entry& e : entries) cache_[e.Key] = e.Val;
    return true;
}

bool Sqlite_Key_Value_Store::Reads_Back(const std::vector<Entry>& entries, std::string& why) const {
    if (path_ == ":memory:")
        return true;  // nothing outside this connection could read it
    const Sqlite_File_Header::Result look = Sqlite_File_Header::Inspect(path_);
    if (look.Verdict != Sqlite_File_Header::e_Verdict::Sound)
        return why = look.Why.empty() ? "the file is empty" : look.Why, false;
    sqlite3* check = nullptr;
    struct Closer {
        sqlite3*& Db;
        ~Closer() { sqlite3_close(Db); }
    } closer{check};
    if (sqlite3_open_v2(path_.c_str(), &check, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return why = check ? sqlite3_errmsg(check) : "out of memory", false;
    sqlite3_db_config(check, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_exec(check, "PRAGMA cell_size_check = ON;", nullptr, nullptr, nullptr);
    Statement integrity;
    if (sqlite3_prepare_v2(check, "PRAGMA integrity_check;", -1, &integrity.Handle, nullptr) != SQLITE_OK ||
        sqlite3_step(integrity.Handle) != SQLITE_ROW)
        return why = sqlite3_errmsg(check), false;
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(integrity.Handle, 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0)
        return why = verdict ? verdict : "no verdict", false;
    Statement read;
    if (sqlite3_prepare_v2(check, "SELECT value FROM entries WHERE key = ?1;", -1, &read.Handle, nullptr) !=
        SQLITE_OK)
        return why = sqlite3_errmsg(check), false;
    for (const Entry& e : entries) {
        sqlite3_reset(read.Handle);
        sqlite3_bind_text(read.Handle, 1, e.Key.data(), static_cast<int>(e.Key.size()), SQLITE_STATIC);
        if (sqlite3_step(read.Handle) != SQLITE_ROW)
            return why = "key \"" + e.Key + "\" is missing", false;
        bool same = false;
        if (const int* i = std::get_if<int>(&e.Val)) {
            same = sqlite3_column_type(read.Handle, 0) == SQLITE_INTEGER &&
                   sqlite3_column_int64(read.Handle, 0) == *i;
        } else {
            const std::string& text = std::get<std::string>(e.Val);
            const auto* got = static_cast<const char*>(sqlite3_column_blob(read.Handle, 0));
            same = sqlite3_column_type(read.Handle, 0) == SQLITE_TEXT &&
                   static_cast<size_t>(sqlite3_column_bytes(read.Handle, 0)) == text.size() &&
                   (text.empty() || std::memcmp(got, text.data(), text.size()) == 0);
        }
        if (!same)
            return why = "key \"" + e.Key + "\" holds another value", false;
        if (sqlite3_step(read.Handle) != SQLITE_DONE)
            return why = "key \"" + e.Key + "\" is stored twice", false;
    }
    return true;
}

bool Sqlite_Key_Value_Store::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    problem_ = "save " + path_ + ": " + Sqlite_Error();
    return false;
}

bool Sqlite_Key_Value_Store::Fail(std::string why) {
    problem_ = std::move(why);
    return false;
}

bool Sqlite_Key_Value_Store::Fail_Untrusted(std::string why) {
    untrusted_ = true;
    return Fail(std::move(why));
}

bool Sqlite_Key_Value_Store::Fail_Read(const std::string& what) {
    // Damage is the file's; a lock held by another program or a failing disk is not.
    const int code = db_ ? (sqlite3_errcode(db_) & 0xFF) : SQLITE_NOMEM;
    const std::string why = what + ": " + Sqlite_Error();
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT || code == SQLITE_RANGE
               ? Fail_Untrusted(why)
               : Fail(why);
}

std::string Sqlite_Key_Value_Store::Sqlite_Error() const {
    return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

void Sqlite_Key_Value_Store::Close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

}  // namespace eng
