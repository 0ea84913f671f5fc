/*
 * Judges a save file by its first 100 bytes and its size, without opening it through SQLite.
 * Inspect deals with the file system and reads the header, then Check compares the fields and
 * returns at the first mismatch. Check's reasons are sentence endings such as "is not a database",
 * which Inspect completes with the path.
 */
#include "engine/services/Sqlite_File_Header.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace eng {
namespace {

constexpr size_t kHeader_Size = 100;

// Reads width bytes, most significant first: 0x10 0x00 gives 4096. The cast to unsigned char stops
// a byte of 0x80 or more from being sign-extended over the higher bits. The caller must ensure
// that the bytes exist and that width is at most 4.
uint32_t Big_Endian(const std::string& bytes, size_t at, size_t width) {
    uint32_t v = 0;
    for (size_t i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

Sqlite_File_Header::Result Untrusted(std::string why) {
    return {Sqlite_File_Header::e_Verdict::Untrusted, std::move(why)};
}

}  // namespace

Sqlite_File_Header::Result Sqlite_File_Header::Inspect(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, because a missing file can set ec too and would then be reported as
    // unreadable.
    if (status.type() == fs::file_type::not_found)
        return {};
    if (ec)
        return {e_Verdict::Unreadable, "cannot look at save file " + path.string() + ": " + ec.message()};
    if (status.type() != fs::file_type::regular)
        return {e_Verdict::Unreadable, "save path is not a regular file: " + path.string()};
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec)
        return {e_Verdict::Unreadable, "cannot read save file " + path.string() + ": " + ec.message()};
    if (size == 0)
        return {};
    std::ifstream in(path, std::ios::binary);
    std::string header(kHeader_Size, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    // A file shorter than 100 bytes sets both the fail and end-of-file flags; that is no read
    // error, and Check judges the short header.
    if (!in && !in.eof())
        return {e_Verdict::Unreadable, "cannot read save file " + path.string()};
    // Cuts off the zero padding that was not read, so Check sees the real length.
    header.resize(static_cast<size_t>(in.gcount()));
    Result result = Check(header, size);
    if (!result.Why.empty())
        result.Why = "save file " + path.string() + " " + result.Why;
    return result;
}

// Every field is compared with what SQLite writes for the store's files (rollback journal,
// UTF-8, no reserved bytes, no auto-vacuum). SQLite trusts several of them without checking, and
// a file that lies in one can pass its integrity check yet turn corrupt at the next write.
Sqlite_File_Header::Result Sqlite_File_Header::Check(const std::string& header, std::uintmax_t file_size) {
    if (file_size == 0)
        return {};
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                    'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    if (header.size() < sizeof kMagic || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        return Untrusted("is not a database");
    if (header.size() < kHeader_Size || file_size < kHeader_Size)
        return Untrusted("is truncated inside its header");

    // The field has two bytes, too few for 65536, which the format stores as 1.
    uint32_t page_size = Big_Endian(header, 16, 2);
    if (page_size == 1)
        page_size = 65536;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0. Zero is refused
    // here as well, which keeps the modulo below from dividing by zero.
    if (page_size < 512 || page_size > 65536 || (page_size & (page_size - 1)) != 0)
        return Untrusted("has an impossible page size " + std::to_string(page_size));
    if (file_size % page_size != 0)
        return Untrusted("is " + std::to_string(file_size) + " bytes long, not a whole number of " +
                         std::to_string(page_size) + "-byte pages");
    const uint32_t write_version = Big_Endian(header, 18, 1);
    const uint32_t read_version = Big_Endian(header, 19, 1);
    if (write_version != 1 || read_version != 1)
        return Untrusted("uses a journal mode the game never writes (versions " +
                         std::to_string(write_version) + "/" + std::to_string(read_version) + ")");
    if (Big_Endian(header, 20, 1) != 0)
        return Untrusted("reserves bytes at the end of each page");
    // The file format fixes these three bytes at 64, 32 and 32.
    if (Big_Endian(header, 21, 1) != 64 || Big_Endian(header, 22, 1) != 32 || Big_Endian(header, 23, 1) != 32)
        return Untrusted("has wrong payload fractions in its header");

    const uint32_t change_counter = Big_Endian(header, 24, 4);
    const uint32_t pages = Big_Endian(header, 28, 4);
    const uint32_t valid_for = Big_Endian(header, 92, 4);
    // SQLite regards the stored page count as current only when the two counters agree. The
    // product is widened before multiplying so that it cannot wrap at 32 bits; three pages of 4096
    // must give 12288 bytes.
    if (change_counter != valid_for || pages == 0 ||
        static_cast<std::uintmax_t>(pages) * page_size != file_size)
        return Untrusted("has a page count in its header that disagrees with its size");
    const uint32_t free_trunk = Big_Endian(header, 32, 4);
    const uint32_t free_count = Big_Endian(header, 36, 4);
    // The first page holds this header and is never free, so the free count must stay below the
    // page count. A list has a first trunk page exactly when its count is not zero.
    if (free_trunk > pages || free_count >= pages || (free_count == 0) != (free_trunk == 0))
        return Untrusted("has an impossible free-page list in its header");
    const uint32_t schema_format = Big_Endian(header, 44, 4);
    if (schema_format < 1 || schema_format > 4)
        return Untrusted("has an unknown schema format " + std::to_string(schema_format));
    // Auto-vacuum is never turned on for our files.
    if (Big_Endian(header, 52, 4) != 0 || Big_Endian(header, 64, 4) != 0)
        return Untrusted("was not written by this game (its vacuum settings are on)");
    const uint32_t encoding = Big_Endian(header, 56, 4);
    // 1 stands for UTF-8 in this field; 2 and 3 are the UTF-16 forms.
    if (encoding != 1)
        return Untrusted("is not UTF-8 (text encoding " + std::to_string(encoding) + ")");
    // Bytes 72 to 91 are set aside for expansion by the format and must be zero.
    for (size_t i = 72; i < 92; ++i)
        if (header[i] != 0)
            return Untrusted("has bytes set in its header's reserved space");
    return {e_Verdict::Sound, ""};
}

}  // namespace eng
