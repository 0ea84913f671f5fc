// Pipe_Data_String: the text form of a tube's shape, "|"-separated numbers (x, y, z angle, bone z angles).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace neon {

class Pipe_Data_String {
public:
    // Fields before the bone angles: the tube object's local x, y and local z angle.
    static constexpr int kHeader_Fields = 3;

    // `values` written with the invariant number text (at most seven significant digits) and
    // joined with "|"; an empty list gives the empty string.
    static std::string Write(const std::vector<float>& values);

    // `text` with every "," turned into ".", so strings written under a decimal-comma locale
    // read the same everywhere.
    static std::string Normalize_Decimal_Mark(std::string text);

    // Parses every "|"-separated field of `text` (already normalized) into `values`. Fails, leaving
    // `values` empty, for fewer than three fields or any field that is not a finite number; empty
    // pieces are fields too, so "1||2" fails.
    static bool Read(std::string_view text, std::vector<float>& values);

    // Number of "|"-separated pieces of `text` minus the three header fields ("" gives -2).
    static int Bone_Count(std::string_view text);
};

}  // namespace neon
