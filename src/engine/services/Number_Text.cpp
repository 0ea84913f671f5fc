#include "engine/services/Number_Text.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

bool Is_Space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool Is_Digit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && Is_Space(text.front())) text.remove_prefix(1);
    while (!text.empty() && Is_Space(text.back())) text.remove_suffix(1);
    return text;
}

// snprintf and strtof follow the thread's LC_NUMERIC; switching this thread to a "C" locale
// object for the call keeps "." without touching the process-wide locale other code may rely on.
// std::to_chars / std::from_chars for floats would avoid this, but the web build's standard
// library lacks them.
class C_Numeric_Scope {
public:
    C_Numeric_Scope() {
        static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
        if (c_locale)
            previous_ = uselocale(c_locale);
    }
    ~C_Numeric_Scope() {
        if (previous_)
            uselocale(previous_);
    }
    C_Numeric_Scope(const C_Numeric_Scope&) = delete;
    C_Numeric_Scope& operator=(const C_Numeric_Scope&) = delete;

private:
    locale_t previous_{};
};

// Whether `s` is [sign] (digits [. digits] | . digits) [(e|E) [sign] digits] and nothing else.
bool Is_Plain_Decimal(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && Is_Digit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && Is_Digit(s[i])) ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t exponent_digits = 0;
        while (i < s.size() && Is_Digit(s[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0)
            return false;
    }
    return i == s.size();
}

}  // namespace

std::string Number_Text::Format_Float(float value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0.0f)
        return "0";  // also -0, which would only be noise in saved shapes

    char buffer[32];
    int n;
    {
        C_Numeric_Scope c_numeric;
        n = std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    }
    if (n <= 0 || n >= static_cast<int>(sizeof buffer))
        return "0";  // cannot happen for a finite float
    return std::string(buffer, static_cast<size_t>(n));
}

std::string Number_Text::Format_Int(int value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

// A decimal of at most 15 digits and no exponent (what content and data strings hold), or false.
// m and 10^d are exact doubles there, so m / 10^d rounded once to double and once more to float
// is the float nearest the decimal (a double has more than twice a float's precision plus two
// bits, which makes the second rounding harmless): the very value strtof gives, without its
// locale switch and copy.
bool Parse_Short_Decimal(std::string_view s, float& out) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '+' || s[0] == '-'))
        ++i;
    uint64_t mantissa = 0;
    int digits = 0, fraction = -1;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (!Is_Digit(c) || ++digits > 15)
            return false;  // an exponent, or too long: strtof decides
        mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
        if (fraction >= 0)
            ++fraction;
    }
    const double value = static_cast<double>(mantissa) / kPowers[fraction < 0 ? 0 : fraction];
    out = static_cast<float>(negative ? -value : value);
    return true;
}

}  // namespace

bool Number_Text::Parse_Float(std::string_view text, float& out) {
    std::string_view s = Trim(text);
    if (!Is_Plain_Decimal(s))
        return false;
    if (Parse_Short_Decimal(s, out))
        return true;

    const std::string terminated(s);
    char* end = nullptr;
    float value;
    {
        C_Numeric_Scope c_numeric;
        value = std::strtof(terminated.c_str(), &end);
    }
    if (end != terminated.c_str() + terminated.size())
        return false;
    // ERANGE also flags underflow, which yields a usable (tiny or zero) value; only overflow is refused.
    if (std::isinf(value) || std::isnan(value))
        return false;
    out = value;
    return true;
}

bool Number_Text::Parse_Int(std::string_view text, int& out) {
    std::string_view s = Trim(text);
    // from_chars takes "-" but not "+"; a "+" followed by another sign must still fail.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-')
            return false;
    }
    if (s.empty())
        return false;
    int value = 0;
    auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    if (result.ec != std::errc{} || result.ptr != s.data() + s.size())
        return false;
    out = value;
    return true;
}

}  // namespace eng
