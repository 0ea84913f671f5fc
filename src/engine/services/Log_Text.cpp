#include "engine/services/Log_Text.h"

namespace eng {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void Append_Byte(std::string& out, unsigned char b) {
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
}

void Append_Code_Point(std::string& out, char32_t c) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
}

// Characters that are valid UTF-8 but act on the display rather than show: C1 controls, the
// Unicode line and paragraph separators (some viewers break lines there) and the bidirectional
// embeddings, overrides and isolates (they can make the rest of a line read backwards).
bool Acts_On_Display(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The length of the well-formed UTF-8 sequence at the start of `s` (2 to 4) with its code point,
// or 0 when the lead byte does not start one (overlong forms, surrogates and values past
// U+10FFFF are not well formed).
size_t Utf8_Sequence(std::string_view s, char32_t& code_point) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t c = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(i);
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF))
            return 0;
        c = (c << 6) | (b & 0x3F);
    }
    code_point = c;
    return length;
}

}  // namespace

size_t Log_Text::Append_Escaped(std::string& out, std::string_view value, size_t shown) {
    size_t i = 0;
    while (i < value.size()) {
        const unsigned char b = static_cast<unsigned char>(value[i]);
        if (b < 0x80) {
            if (i + 1 > shown)
                break;
            switch (b) {
                case '\\': out += "\\\\"; break;
                case '"': out += "\\\""; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (b < 0x20 || b == 0x7F)
                        Append_Byte(out, b);
                    else
                        out += static_cast<char>(b);
            }
            ++i;
            continue;
        }
        char32_t c = 0;
        const size_t length = Utf8_Sequence(value.substr(i), c);
        // A character is shown whole or not at all.
        if (i + (length ? length : 1) > shown)
            break;
        if (length == 0) {
            Append_Byte(out, b);
            ++i;
        } else {
            if (Acts_On_Display(c))
                Append_Code_Point(out, c);
            else
                out.append(value.substr(i, length));
            i += length;
        }
    }
    return i;
}

std::string Log_Text::Escaped(std::string_view value, size_t shown) {
    std::string out;
    out.reserve(value.size() < shown ? value.size() : shown);
    if (Append_Escaped(out, value, shown) < value.size())
        out += "... (" + std::to_string(value.size()) + " bytes)";
    return out;
}

std::string Log_Text::Quoted(std::string_view value, size_t shown) {
    std::string out = "\"";
    out.reserve(2 + (value.size() < shown ? value.size() : shown));
    const bool cut = Append_Escaped(out, value, shown) < value.size();
    out += cut ? "...\" (" + std::to_string(value.size()) + " bytes)" : "\"";
    return out;
}

}  // namespace eng
