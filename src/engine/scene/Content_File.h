// Content_File: reads a whole content file (a scene, prefab or material) into a string with plain POSIX calls.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

enum class Content_Read { Ok, Cannot_Open, Cannot_Read };

// Replaces `text` with the file's bytes, its storage reused. Reading stops once more than `limit`
// bytes are in (the caller refuses such a file, naming the limit). A level load takes a few
// microseconds, and a stdio or stream set-up alone (its buffer, a stat) is a good part of that:
// this is an open, reads straight into the string and a close.
Content_Read Read_Content_File(const std::string& path, std::string& text, size_t limit);

// `root / folder / (name + ".json")` as text, made without a path object (whose parts are split
// and allocated on every load) for the plain names content files have (see Scene_Loader::Is_Safe_Name).
std::string Content_File_Path(const std::filesystem::path& root, std::string_view folder, std::string_view name);

}  // namespace eng
