// Content_Json: reads a content file's text and parses it as JSON within the limits every content file keeps.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace eng {

// Parses `text` (named `label` in errors), refusing a text over the size limit or nesting deeper
// than the depth limit; every failure is a Load_Error naming `label`.
nlohmann::json Parse_Content_Json(const std::string& text, const std::string& label);

// Reads the whole file at `path` into `text` (its storage reused); a Load_Error if it cannot.
void Read_Content_Text(const std::string& path, const std::string& label, std::string& text);
std::string Read_Content_Text(const std::string& path, const std::string& label);

}  // namespace eng
