// Fuzzes the quoting of outside text for log lines: whatever the bytes, the result is one bounded
// line of printable text, and reading its escapes back gives the start of the value exactly.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/services/Log_Text.h"

namespace {

int Hex_Digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void Append_Utf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads the escaped text from `at` up to an unescaped '"' or the end; aborts on a malformed escape.
std::string Unescape(std::string_view text, size_t& at) {
    std::string out;
    while (at < text.size() && text[at] != '"') {
        const char c = text[at++];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (at >= text.size())
            std::abort();
        const char kind = text[at++];
        const auto hex = [&](int digits) {
            uint32_t v = 0;
            for (int i = 0; i < digits; ++i) {
                const int d = at < text.size() ? Hex_Digit(text[at++]) : -1;
                if (d < 0)
                    std::abort();
                v = v * 16 + static_cast<uint32_t>(d);
            }
            return v;
        };
        switch (kind) {
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': out += static_cast<char>(hex(2)); break;
            case 'u': Append_Utf8(out, hex(4)); break;
            default: std::abort();
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using eng::Log_Text;
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    const std::string quoted = Log_Text::Quoted(value);
    // Printable and bounded: no control byte, and at most four output bytes per shown byte.
    for (const char c : quoted)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            std::abort();
    if (quoted.size() > 4 * Log_Text::kShown + 32)
        std::abort();
    if (quoted.empty() || quoted[0] != '"')
        std::abort();
    size_t at = 1;
    std::string shown = Unescape(quoted, at);
    if (at >= quoted.size())
        std::abort();  // the closing quote is missing
    const std::string rest(quoted.substr(at));
    if (size <= Log_Text::kShown) {
        // Short values are shown whole.
        if (rest != "\"" || shown != value)
            std::abort();
    } else {
        // Long ones are cut at a whole character (at most four bytes short of the limit) and say
        // their size.
        if (rest != "\" (" + std::to_string(size) + " bytes)")
            std::abort();
        if (shown.size() < 3 || shown.compare(shown.size() - 3, 3, "...") != 0)
            std::abort();
        shown.resize(shown.size() - 3);
        if (shown.size() > Log_Text::kShown || shown.size() + 4 <= Log_Text::kShown ||
            value.substr(0, shown.size()) != shown)
            std::abort();
    }
    // The unquoted form is the same text without the quotes.
    const std::string escaped = Log_Text::Escaped(value);
    const std::string expected = size <= Log_Text::kShown
                                     ? quoted.substr(1, quoted.size() - 2)
                                     : quoted.substr(1, at - 1) + " (" + std::to_string(size) + " bytes)";
    if (escaped != expected)
        std::abort();
    return 0;
}
