// Fuzzes escaping outside text for log lines: whatever the bytes, the escaped form is printable
// UTF-8 with nothing that acts on the display, it is bounded, and unescaped it gives back the
// shown bytes of the value exactly.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/services/Log_Text.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

int Hex_Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; }

void Append_Utf8(std::string& out, char32_t c) {
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (c & 0x3F));
}

// The bytes `escaped` stands for; aborts on any byte the escaper must never let through.
std::string Unescape(std::string_view escaped) {
    std::string out;
    for (size_t i = 0; i < escaped.size();) {
        const auto b = static_cast<unsigned char>(escaped[i]);
        Check(b >= 0x20 && b != 0x7F && b != '"');
        if (b != '\\') {
            // A raw byte of 0x80 or more starts a well-formed UTF-8 character that shows.
            size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            Check(b < 0x80 || (b >= 0xC2 && b <= 0xF4));
            Check(i + length <= escaped.size());
            char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
            for (size_t k = 1; k < length; ++k) {
                const auto t = static_cast<unsigned char>(escaped[i + k]);
                Check((t & 0xC0) == 0x80);
                c = (c << 6) | (t & 0x3F);
            }
            const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            Check(c >= least[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF));
            Check(!(c >= 0x80 && c <= 0x9F) && c != 0x2028 && c != 0x2029 && c != 0x200E && c != 0x200F &&
                  !(c >= 0x202A && c <= 0x202E) && !(c >= 0x2066 && c <= 0x2069));
            out.append(escaped.substr(i, length));
            i += length;
            continue;
        }
        Check(i + 1 < escaped.size());
        const char kind = escaped[i + 1];
        const std::string_view plain = "\\\"nrt", meant = "\\\"\n\r\t";
        if (const size_t at = plain.find(kind); at != std::string_view::npos) {
            out += meant[at];
            i += 2;
        } else if (kind == 'x') {
            Check(i + 4 <= escaped.size());
            const int high = Hex_Digit(escaped[i + 2]), low = Hex_Digit(escaped[i + 3]);
            Check(high >= 0 && low >= 0);
            out += static_cast<char>(high * 16 + low);
            i += 4;
        } else {
            Check(kind == 'u' && i + 6 <= escaped.size());
            char32_t c = 0;
            for (size_t k = 2; k < 6; ++k) {
                const int d = Hex_Digit(escaped[i + k]);
                Check(d >= 0);
                c = (c << 4) | static_cast<char32_t>(d);
            }
            Check(c >= 0x80);
            Append_Utf8(out, c);
            i += 6;
        }
    }
    return out;
}

void Check_Escaped(std::string_view value, size_t shown) {
    const std::string cut_mark = "... (" + std::to_string(value.size()) + " bytes)";
    const bool cut = value.size() > shown;

    std::string escaped = eng::Log_Text::Escaped(value, shown);
    if (cut) {
        Check(escaped.size() >= cut_mark.size() &&
              escaped.compare(escaped.size() - cut_mark.size(), cut_mark.size(), cut_mark) == 0);
        escaped.resize(escaped.size() - cut_mark.size());
    }
    // The body is a prefix of the value, whole when nothing was cut; an escape stands for at
    // most six bytes of output per byte of input.
    const std::string shown_bytes = Unescape(escaped);
    Check(shown_bytes.size() <= shown && value.substr(0, shown_bytes.size()) == shown_bytes);
    // A cut falls at the last whole character that fits, and none is longer than four bytes.
    Check(cut ? shown_bytes.size() + 4 > shown : shown_bytes == value);
    Check(escaped.size() <= 6 * shown_bytes.size());

    std::string quoted = eng::Log_Text::Quoted(value, shown);
    const std::string closing = cut ? "...\" (" + std::to_string(value.size()) + " bytes)" : "\"";
    Check(quoted.size() >= 1 + closing.size() && quoted[0] == '"' &&
          quoted.compare(quoted.size() - closing.size(), closing.size(), closing) == 0);
    Check(quoted.substr(1, quoted.size() - 1 - closing.size()) == escaped);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    Check_Escaped(value, eng::Log_Text::kShown);
    // The first byte picks a small bound too, so that cuts fall inside every kind of character.
    if (size > 0)
        Check_Escaped(value.substr(1), data[0] % 16);
    return 0;
}
