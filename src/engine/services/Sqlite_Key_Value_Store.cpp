#include "engine/services/Sqlite_Key_Value_Store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/services/Memory_Key_Value_Store.h"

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

// Whether `path` is missing, empty or starts like an SQLite file. SQLite itself is lenient with
// very short files, so a small foreign file could otherwise be taken for a new, empty save.
bool Looks_Like_Sqlite_Or_Empty(const fs::path& path, std::string& why) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || status.type() == fs::file_type::not_found)
        return true;
    if (status.type() != fs::file_type::regular) {
        why = "save path is not a regular file: " + path.string();
        return false;
    }
    const auto size = fs::file_size(path, ec);
    if (ec) {
        why = "cannot read save file " + path.string() + ": " + ec.message();
        return false;
    }
    if (size == 0)
        return true;
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                    'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char header[100] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read save file " + path.string();
        return false;
    }
    in.read(header, sizeof header);
    if (in.gcount() < static_cast<std::streamsize>(sizeof kMagic) || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        why = "save file is not a database: " + path.string();
        return false;
    }
    // We never turn (incremental) auto-vacuum on, so these header fields stay zero in our files.
    // A damaged vacuum field passes SQLite's integrity check yet corrupts the file at the first
    // save, which would lose the player's progress.
    for (int offset : {52, 64})
        for (int i = 0; i < 4; ++i)
            if (in.gcount() > offset + i && header[offset + i] != 0) {
                why = "save file was not written by this game (its vacuum settings are on): " + path.string();
                return false;
            }
    return true;
}

}  // namespace

Sqlite_Key_Value_Store::Sqlite_Key_Value_Store(std::string path, int busy_timeout_ms)
    : path_(std::move(path)) {
    healthy_ = Open(busy_timeout_ms);
    if (!healthy_) {
        Close();
        cache_.clear();
    }
}

Sqlite_Key_Value_Store::~Sqlite_Key_Value_Store() {
    Close();
}

std::unique_ptr<Key_Value_Store> Sqlite_Key_Value_Store::Open_Location(const std::string& location) {
    if (location == ":memory:") return std::make_unique<Memory_Key_Value_Store>();
    return std::make_unique<Sqlite_Key_Value_Store>(location.empty() ? Default_Path() : location);
}

std::string Sqlite_Key_Value_Store::Default_Path() {
    return Default_Path_For(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string Sqlite_Key_Value_Store::Default_Path_For(const char* xdg_data_home, const char* home) {
    fs::path base;
    if (xdg_data_home && *xdg_data_home && fs::path(xdg_data_home).is_absolute())
        base = xdg_data_home;
    else if (home && *home)
        base = fs::path(home) / ".local" / "share";
    return (base / "neon-workshop" / "save.db").string();
}

bool Sqlite_Key_Value_Store::Open(int busy_timeout_ms) {
    const bool in_memory = path_ == ":memory:";
    if (!in_memory) {
        const fs::path file(path_);
        std::error_code ec;
        if (file.has_parent_path())
            fs::create_directories(file.parent_path(), ec);
        if (ec)
            return Fail("cannot create save folder " + file.parent_path().string() + ": " + ec.message());
        std::string why;
        if (!Looks_Like_Sqlite_Or_Empty(file, why))
            return Fail(why);
    }

    // No SQLITE_OPEN_URI: the path is always a plain file name, never parsed for options.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK)
        return Fail("cannot open save " + path_ + ": " + Sqlite_Error());
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busy_timeout_ms);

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
        return Fail("cannot read save " + path_ + ": " + Sqlite_Error());
    const int application_id = sqlite3_column_int(header.Handle, 0);
    const int version = sqlite3_column_int(header.Handle, 1);
    const int object_count = sqlite3_column_int(header.Handle, 2);

    if (application_id == 0 && version == 0 && object_count == 0) {
        if (!Create_Schema())
            return false;
    } else {
        if (application_id != kApplicationId)
            return Fail("save " + path_ + " is not a Neon Workshop save (application id " +
                        std::to_string(application_id) + ")");
        if (version != kSchemaVersion)
            return Fail("save " + path_ + " has schema version " + std::to_string(version) + ", expected " +
                        std::to_string(kSchemaVersion));
        if (!Check_Schema())
            return false;
    }
    if (!Load_Entries())
        return false;

    if (sqlite3_db_readonly(db_, "main") == 1)
        return Fail("save " + path_ + " is read-only");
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
        return Fail("cannot check save " + path_ + ": " + Sqlite_Error());
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(integrity.Handle, 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0)
        return Fail("save " + path_ + " is corrupt: " + (verdict ? verdict : "no verdict"));

    Statement table;
    if (sqlite3_prepare_v2(db_, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'entries';",
                           -1, &table.Handle, nullptr) != SQLITE_OK)
        return Fail("cannot read save " + path_ + ": " + Sqlite_Error());
    const int rc = sqlite3_step(table.Handle);
    const auto* sql =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(table.Handle, 0)) : nullptr;
    // The schema text is compared whole: it is ours, written once at creation.
    if (!sql || std::strcmp(sql, kCreateSchema) != 0)
        return Fail("save " + path_ + " has an unexpected table layout");
    return true;
}

bool Sqlite_Key_Value_Store::Load_Entries() {
    Statement rows;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM entries;", -1, &rows.Handle, nullptr) != SQLITE_OK)
        return Fail("cannot read save " + path_ + ": " + Sqlite_Error());
    int rc;
    while ((rc = sqlite3_step(rows.Handle)) == SQLITE_ROW) {
        const auto* key_text = reinterpret_cast<const char*>(sqlite3_column_text(rows.Handle, 0));
        std::string key(key_text ? key_text : "", static_cast<size_t>(sqlite3_column_bytes(rows.Handle, 0)));
        switch (sqlite3_column_type(rows.Handle, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(rows.Handle, 1);
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                    return Fail("save " + path_ + " holds an out-of-range number for key \"" + key + "\"");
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
                return Fail("save " + path_ + " holds a value of unexpected type for key \"" + key + "\"");
        }
    }
    if (rc != SQLITE_DONE)
        return Fail("cannot read save " + path_ + ": " + Sqlite_Error());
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

bool Sqlite_Key_Value_Store::Has_Key(const std::string& key) const {
    return cache_.count(key) != 0;
}

bool Sqlite_Key_Value_Store::Save(const std::vector<Entry>& entries) {
    if (!healthy_)
        return false;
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
    for (const Entry& e : entries) cache_[e.Key] = e.Val;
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
