// Build_Info: which build and which content a run uses, so recordings can tell where they came from.
#pragma once

#include <filesystem>
#include <string>

namespace neon {

class Build_Info {
public:
    // The source revision this program was configured from ("unknown" outside a git checkout),
    // with "-dirty" when the tree had uncommitted changes.
    static std::string Version();
    // A hash of every file under `root` (names and bytes, in name order), as 16 hex digits; "" when
    // the folder cannot be read.
    static std::string Content_Fingerprint(const std::filesystem::path& root);
};

}  // namespace neon
