// Sqlite_File_Header: reads a save file's 100-byte SQLite header and checks it against what the store writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

class Sqlite_File_Header {
public:
    // What a look at the file found, before any SQLite connection trusts it.
    enum class e_Verdict {
        New,         // missing or empty: a new save
        Sound,       // a header like the ones the store writes, and a size that agrees with it
        Untrusted,   // not a save of ours or damaged: never written to
        Unreadable,  // not a regular file, or it cannot be read
    };
    struct Result {
        e_Verdict Verdict = e_Verdict::New;
        std::string Why;  // for every verdict but New and Sound
    };

    // Looks at the file at `path`. Only the bytes are read; the file is never changed.
    static Result Inspect(const std::filesystem::path& path);
    // The same checks for bytes already read: `header` holds the file's first bytes (up to
    // 100), `file_size` its whole length.
    static Result Check(const std::string& header, std::uintmax_t file_size);
};

}  // namespace eng
