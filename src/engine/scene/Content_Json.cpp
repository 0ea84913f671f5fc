#include "engine/scene/Content_Json.h"

#include <algorithm>

#include "engine/scene/Content_File.h"
#include "engine/scene/Json_Direct_Parser.h"
#include "engine/scene/Load_Context.h"
#include "engine/services/Log_Text.h"

namespace eng {

namespace {

constexpr int kMax_Json_Depth = 512;
constexpr size_t kMax_File_Bytes = size_t{32} << 20;
// The parser's message quotes the token it stopped at, which may be a whole megabyte string.
constexpr size_t kShown_Parse_Error = 240;

// The most containers open at once in `text`, counting brackets outside strings.
int Bracket_Depth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\')
                ++i;  // the escaped character, a quote included, is part of the string
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

nlohmann::json Parse_Content_Json(const std::string& text, const std::string& label) {
    if (text.size() > kMax_File_Bytes)
        throw Load_Error(label + ": " + std::to_string(text.size()) + " bytes, more than the " +
                         std::to_string(kMax_File_Bytes >> 20) + " MiB a content file may have");
    // Well-formed content, the usual case, is parsed directly; anything that parse declines is
    // parsed again below, which gives the verdict and the message.
    if (nlohmann::json direct; Parse_Json_Direct(text, direct, kMax_Json_Depth))
        return direct;
    // The parser itself does not recurse, but everything that walks the document afterwards does.
    // Its depth hook costs a call for every value, so it is used only on a text that may nest too
    // deeply: one whose brackets outside strings open more than the limit at some point (which
    // counts each container the parser would see, and errs on the safe side past a syntax error).
    if (Bracket_Depth(text) <= kMax_Json_Depth) {
        try {
            return nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            throw Load_Error(label + ": malformed JSON: " + Log_Text::Escaped(e.what(), kShown_Parse_Error));
        }
    }
    const auto limit_depth = [&label](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMax_Json_Depth)
            throw Load_Error(label + ": malformed JSON: nests deeper than " +
                             std::to_string(kMax_Json_Depth) + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(text, limit_depth);
    } catch (const nlohmann::json::exception& e) {  // parse errors, and numbers too large for any type
        throw Load_Error(label + ": malformed JSON: " + Log_Text::Escaped(e.what(), kShown_Parse_Error));
    }
}

void Read_Content_Text(const std::string& path, const std::string& label, std::string& text) {
    switch (
        Read_Content_File(path, text,
                          kMax_File_Bytes)) {  // a larger file Parse_Content_Json refuses, naming the limit
        case Content_Read::Ok: return;
        case Content_Read::Cannot_Open: throw Load_Error(label + ": cannot open " + path);
        case Content_Read::Cannot_Read: throw Load_Error(label + ": cannot read " + path);
    }
}

std::string Read_Content_Text(const std::string& path, const std::string& label) {
    std::string text;
    Read_Content_Text(path, label, text);
    return text;
}

}  // namespace eng
