/*
 * Reports the build's version string and condenses a content folder into one hash for comparing
 * runs.
 */
#include "app/Build_Info.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "app/State_Hash.h"

#include "Build_Version.h"

namespace neon {

std::string Build_Info::Version() { return NEON_BUILD_VERSION; }

std::string Build_Info::Content_Fingerprint(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            files.push_back(fs::relative(it->path(), root, ec).generic_string());
    if (ec)
        return "";
    // Directory iteration order is unspecified, so without sorting equal folders could hash
    // differently.
    std::sort(files.begin(), files.end());
    Fnv1a hash;
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        // Hashing the name makes a rename change the result.
        hash.Text(name);
        std::ifstream in(root / name, std::ios::binary);
        if (!in)
            return "";
        // The last short block fails the read but still has bytes: 70000 bytes arrive as 65536,
        // then 4464.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            hash.Bytes(buffer.data(), static_cast<size_t>(in.gcount()));
    }
    return State_Hash::Hex(hash.Value());
}

}  // namespace neon
