/*
 * Makes the folder a picture series is written to and builds a frame's path in it; a series that
 * is off succeeds without touching the disk.
 */
#include "app/Screenshot_Series.h"

#include <cstdio>
#include <system_error>

namespace neon {

bool Screenshot_Series::Prepare(std::string& error) const {
    if (!Active())
        return true;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec || !std::filesystem::is_directory(folder_)) {
        error = "cannot make the screenshot folder " + folder_.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

std::filesystem::path Screenshot_Series::Path_For(long long frame) const {
    char name[32];
    // Six is a minimum width: 1234567 keeps all its digits.
    std::snprintf(name, sizeof name, "frame_%06lld.png", frame);
    return folder_ / name;
}

}  // namespace neon
