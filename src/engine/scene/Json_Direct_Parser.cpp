#include "engine/scene/Json_Direct_Parser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace eng {

namespace {

using nlohmann::json;

// A recursive descent over the text that declines (returns false) at the first thing it does not
// take. The content files are read at every start: nlohmann's reader goes through a character
// adapter one byte at a time and keeps each token's text for its messages, which made parsing
// them most of a cold start. Messages are nlohmann's business: on any decline it parses again.
// Byte classes, looked up rather than compared: whitespace between tokens, and the bytes a string
// holds as they are (not the quote, the backslash, a control character or the start of a
// multi-byte sequence).
struct Byte_Classes {
    bool Space[256] = {};
    bool Plain[256] = {};
    constexpr Byte_Classes() {
        for (const char* c = " \n\r\t"; *c != '\0'; ++c) Space[static_cast<unsigned char>(*c)] = true;
        for (int c = 0x20; c < 0x80; ++c) Plain[c] = c != '"' && c != '\\';
    }
};
constexpr Byte_Classes kClass;

class Reader {
public:
    Reader(std::string_view text, int max_depth)
        : p_(text.data()), end_(text.data() + text.size()), max_depth_(max_depth) {}

    bool Document(json& out) {
        // nlohmann skips a UTF-8 byte order mark.
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0)
            p_ += 3;
        Skip_Space();
        if (!Value(out, 0))
            return false;
        Skip_Space();
        return p_ == end_;
    }

private:
    static bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

    void Skip_Space() {
        while (p_ != end_ && kClass.Space[static_cast<unsigned char>(*p_)]) ++p_;
    }

    bool Value(json& out, int depth) {
        if (p_ == end_)
            return false;
        switch (*p_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s))
                    return false;
                out = std::move(s);
                return true;
            }
            case 't': return Literal("true", 4) && (out = true, true);
            case 'f': return Literal("false", 5) && (out = false, true);
            case 'n': return Literal("null", 4) && (out = nullptr, true);
            default: return Number(out);
        }
    }

    bool Literal(const char* word, size_t length) {
        if (static_cast<size_t>(end_ - p_) < length || std::memcmp(p_, word, length) != 0)
            return false;
        p_ += length;
        return true;
    }

    bool Object(json& out, int depth) {
        if (depth > max_depth_)
            return false;
        ++p_;
        out = json::object();
        json::object_t& members = out.get_ref<json::object_t&>();
        Skip_Space();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            if (p_ == end_ || *p_ != '"')
                return false;
            std::string key;
            if (!String(key))
                return false;
            Skip_Space();
            if (p_ == end_ || *p_ != ':')
                return false;
            ++p_;
            Skip_Space();
            // As nlohmann does: a repeated key keeps its place and takes the later value.
            if (!Value(members[std::move(key)], depth))
                return false;
            Skip_Space();
            if (p_ == end_)
                return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',')
                return false;
            ++p_;
            Skip_Space();
        }
    }

    bool Array(json& out, int depth) {
        if (depth > max_depth_)
            return false;
        ++p_;
        Skip_Space();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            out = json::array();
            return true;
        }
        // The items wait on a stack shared by every array being read, so that each array is made
        // once at its final size (most are two to four numbers, which growing one by one would
        // allocate three times).
        const size_t first = pending_.size();
        for (;;) {
            json item;
            if (!Value(item, depth))
                return false;
            pending_.push_back(std::move(item));
            Skip_Space();
            if (p_ == end_)
                return false;
            if (*p_ == ']') {
                ++p_;
                const auto begin = pending_.begin() + static_cast<std::ptrdiff_t>(first);
                out = json::array_t(std::make_move_iterator(begin), std::make_move_iterator(pending_.end()));
                pending_.erase(begin, pending_.end());
                return true;
            }
            if (*p_ != ',')
                return false;
            ++p_;
            Skip_Space();
        }
    }

    // A string from its opening quote; `s` gets its UTF-8 text.
    bool String(std::string& s) {
        ++p_;
        for (;;) {
            const char* run = p_;
            while (p_ != end_ && kClass.Plain[static_cast<unsigned char>(*p_)]) ++p_;
            s.append(run, p_);
            if (p_ == end_)
                return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20)
                return false;  // control characters must be escaped
            if (!(c == '\\' ? Escape(s) : Utf8_Sequence(s)))
                return false;
        }
    }

    bool Hex4(unsigned& value) {
        if (end_ - p_ < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            unsigned digit;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
            value = value * 16 + digit;
        }
        return true;
    }

    bool Escape(std::string& s) {
        ++p_;
        if (p_ == end_)
            return false;
        const char c = *p_++;
        switch (c) {
            case '"': s += '"'; return true;
            case '\\': s += '\\'; return true;
            case '/': s += '/'; return true;
            case 'b': s += '\b'; return true;
            case 'f': s += '\f'; return true;
            case 'n': s += '\n'; return true;
            case 'r': s += '\r'; return true;
            case 't': s += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        unsigned code = 0;
        if (!Hex4(code))
            return false;
        if (code >= 0xDC00 && code <= 0xDFFF)
            return false;  // a low surrogate alone
        if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate takes the low one of its pair from the next escape.
            unsigned low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                return false;
            p_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
            s += static_cast<char>(code);
        } else if (code < 0x800) {
            s += static_cast<char>(0xC0 | (code >> 6));
            s += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            s += static_cast<char>(0xE0 | (code >> 12));
            s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (code >> 18));
            s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    // One well-formed UTF-8 sequence (no overlong forms, no surrogates, nothing past U+10FFFF),
    // the same bytes nlohmann accepts.
    bool Utf8_Sequence(std::string& s) {
        const auto lead = static_cast<unsigned char>(*p_);
        int continuation = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
        } else if (lead == 0xE0) {
            continuation = 2, low = 0xA0;
        } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
            continuation = 2;
        } else if (lead == 0xED) {
            continuation = 2, high = 0x9F;
        } else if (lead == 0xF0) {
            continuation = 3, low = 0x90;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            continuation = 3;
        } else if (lead == 0xF4) {
            continuation = 3, high = 0x8F;
        } else {
            return false;
        }
        if (end_ - p_ <= continuation)
            return false;
        for (int i = 1; i <= continuation; ++i) {
            const auto c = static_cast<unsigned char>(p_[i]);
            if (c < low || c > high)
                return false;
            low = 0x80, high = 0xBF;
        }
        s.append(p_, static_cast<size_t>(continuation + 1));
        p_ += continuation + 1;
        return true;
    }

    // Most numbers in content are short decimals ("0.25", "-3.5", "1e-3"): with at most 15
    // significant digits and a power of ten up to 22, both are exact doubles, and one IEEE
    // multiplication or division rounds correctly, so the result is the double strtod gives.
    bool Exact_Decimal(const char* start, bool negative, json& out) const {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const char* c = start + (negative ? 1 : 0);
        std::uint64_t mantissa = 0;
        int digits = 0, exponent = 0;
        for (; c != p_ && Is_Digit(*c); ++c)
            if (mantissa != 0 || *c != '0')
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(*c - '0'), ++digits;
        if (c != p_ && *c == '.')
            for (++c; c != p_ && Is_Digit(*c); ++c) {
                if (mantissa != 0 || *c != '0')
                    mantissa = mantissa * 10 + static_cast<std::uint64_t>(*c - '0'), ++digits;
                --exponent;
                if (digits > 15)
                    return false;
            }
        if (digits > 15)
            return false;
        if (c != p_) {  // the exponent
            ++c;
            const bool minus = *c == '-';
            if (*c == '+' || *c == '-')
                ++c;
            int e = 0;
            for (; c != p_; ++c) {
                e = e * 10 + (*c - '0');
                if (e > 1000)
                    return false;
            }
            exponent += minus ? -e : e;
        }
        if (exponent < -22 || exponent > 22)
            return false;
        double value = static_cast<double>(mantissa);
        value = exponent < 0 ? value / kPowers[-exponent] : value * kPowers[exponent];
        out = static_cast<json::number_float_t>(negative ? -value : value);
        return true;
    }

    bool Number(json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative)
            ++p_;
        if (p_ == end_)
            return false;
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ != end_ && Is_Digit(*p_)) ++p_;
        } else {
            return false;
        }
        const char* integer_end = p_;
        bool is_float = false;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (p_ == end_ || !Is_Digit(*p_))
                return false;
            while (p_ != end_ && Is_Digit(*p_)) ++p_;
            is_float = true;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (p_ == end_ || !Is_Digit(*p_))
                return false;
            while (p_ != end_ && Is_Digit(*p_)) ++p_;
            is_float = true;
        }
        if (!is_float) {
            // Up to 18 digits fit either type; nlohmann picks signed for a minus, else unsigned,
            // and a float past their range: longer ones are left to it.
            const char* digits = start + (negative ? 1 : 0);
            if (integer_end - digits > 18)
                return false;
            std::uint64_t magnitude = 0;
            for (const char* d = digits; d != integer_end; ++d)
                magnitude = magnitude * 10 + static_cast<std::uint64_t>(*d - '0');
            if (negative)
                out = -static_cast<json::number_integer_t>(magnitude);
            else
                out = static_cast<json::number_unsigned_t>(magnitude);
            return true;
        }
        if (Exact_Decimal(start, negative, out))
            return true;
        // strtod, as nlohmann uses, so that the double is the same one; it needs the text ended.
        char buffer[64];
        const auto length = static_cast<size_t>(p_ - start);
        if (length >= sizeof buffer)
            return false;
        std::memcpy(buffer, start, length);
        buffer[length] = '\0';
        char* parsed_end = nullptr;
        const double value = std::strtod(buffer, &parsed_end);
        // A locale whose decimal point is not '.' stops strtod early: nlohmann copes with that.
        if (parsed_end != buffer + length || !std::isfinite(value))
            return false;
        out = static_cast<json::number_float_t>(value);
        return true;
    }

    const char* p_;
    const char* end_;
    int max_depth_;
    std::vector<json> pending_;  // items of the arrays being read, innermost last
};

}  // namespace

bool Parse_Json_Direct(std::string_view text, nlohmann::json& out, int max_depth) {
    return Reader(text, max_depth).Document(out);
}

}  // namespace eng
