// Number_Text: numbers as text with the same rules on every device, whatever the process locale.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class Number_Text {
public:
    // The "%.7G" form of `value` with "." as decimal mark: at most seven significant digits,
    // trailing zeros dropped, exponent form ("1E-05", "1.234568E+08") below 1E-04 and from 1E+07.
    // Negative zero is written "0". Non-finite values give "NAN", "INF" or "-INF", which
    // Parse_Float refuses, so a corrupt number never reads back as a plausible one.
    static std::string Format_Float(float value);
    // Decimal text of `value` ("-12").
    static std::string Format_Int(int value);

    // Reads a float with invariant rules: optional surrounding white space, optional sign,
    // digits with "." as the only decimal mark, optional exponent ("1E-05", "-3.5", "+2", " 7 ").
    // The whole text must be the number; "," is never a decimal mark; "nan", "inf", hex forms
    // and values beyond the float range are refused. Values too small for a float read as 0
    // (or the nearest subnormal). On failure returns false and leaves `out` unchanged.
    static bool Parse_Float(std::string_view text, float& out);
    // Reads a 32-bit decimal integer: optional surrounding white space, optional sign, digits.
    // Out of range or anything else: false, `out` unchanged.
    static bool Parse_Int(std::string_view text, int& out);
};

}  // namespace eng
