/*
 * Reads a file into a string chunk by chunk through a POSIX descriptor, and joins content paths as
 * plain text.
 */
#include "engine/scene/Content_File.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

Content_Read Read_Content_File(const std::string& path, std::string& text, size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Content_Read::Cannot_Open;
    // Content files are small: most fit the first read, and the second one sees the end.
    text.clear();
    char chunk[16384];
    Content_Read result = Content_Read::Ok;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            result = Content_Read::Cannot_Read;
            break;
        }
        if (got == 0)
            break;
        text.append(chunk, static_cast<size_t>(got));
        // Tested after the append, so text ends at most one chunk over limit and the result is
        // still Ok: with limit 1000, a first read of 16384 bytes stops here.
        if (text.size() > limit)
            break;
    }
    ::close(fd);
    return result;
}

std::string Content_File_Path(const std::filesystem::path& root, std::string_view folder, std::string_view name) {
    const std::string& base = root.native();
    std::string path;
    // The 7 covers two slashes and the five characters of ".json".
    path.reserve(base.size() + folder.size() + name.size() + 7);
    path += base;
    // An empty root gets no slash, which would make the relative path absolute.
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += folder;
    path += '/';
    path += name;
    path += ".json";
    return path;
}

}  // namespace eng
