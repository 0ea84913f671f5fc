/*
 * Turns a tube's shape numbers into "|"-separated text and back. Read does not convert commas
 * itself, so text that may hold decimal commas goes through Normalize_Decimal_Mark first.
 * Bone_Count only counts separators and accepts text that Read rejects.
 */
#include "tube/Pipe_Data_String.h"

#include <cmath>

#include "engine/services/Number_Text.h"

namespace neon {

std::string Pipe_Data_String::Write(const std::vector<float>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += '|';
        out += eng::Number_Text::Format_Float(values[i]);
    }
    return out;
}

std::string Pipe_Data_String::Normalize_Decimal_Mark(std::string text) {
    for (char& c : text)
        if (c == ',')
            c = '.';
    return text;
}

bool Pipe_Data_String::Read(std::string_view text, std::vector<float>& values) {
    values.clear();
    size_t start = 0;
    while (true) {
        const size_t bar = text.find('|', start);
        // Without a further bar the field runs to the end of the text: in "0|0|15" the last field
        // starts at 4 and is "15".
        const std::string_view field =
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        float v = 0;
        // A NaN or infinite angle would poison the bone's rotation, so it counts as not a number.
        if (!eng::Number_Text::Parse_Float(field, v) || !std::isfinite(v)) {
            // Drops the fields already stored, so a failure never leaves a partial list.
            values.clear();
            return false;
        }
        values.push_back(v);
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    if (values.size() < static_cast<size_t>(kHeader_Fields)) {
        values.clear();
        return false;
    }
    return true;
}

int Pipe_Data_String::Bone_Count(std::string_view text) {
    // There is one more piece than bars, so "" gives 1 - 3 = -2.
    int pieces = 1;
    for (char c : text)
        if (c == '|')
            ++pieces;
    return pieces - kHeader_Fields;
}

}  // namespace neon
