/*
 * Checks the tube text format through tables of inputs and expected results: number formatting,
 * strict reading, comma replacement and piece counting.
 */
#include "tube/Pipe_Data_String.h"

#include <gtest/gtest.h>

namespace neon {
namespace {

TEST(Pipe_Data_String, WritesSevenDigitInvariantNumbers) {
    EXPECT_EQ(Pipe_Data_String::Write({1.5f, -2.0f, 0.0f, 0.0f, 30.0f, 330.0f}), "1.5|-2|0|0|30|330");
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.25f, "1.25"}, {90.0f, "90"}, {1e-5f, "1E-05"}, {123.456789f, "123.4568"}, {359.99999f, "360"}};
    // Floats near 360 lie about 0.00003 apart, so 359.99999f is already 360 before it is
    // formatted, while 123.456789f is cut to seven digits by the formatting.
    for (const auto& c : cases) EXPECT_EQ(Pipe_Data_String::Write({c.value}), c.text) << c.value;
    EXPECT_EQ(Pipe_Data_String::Write({}), "");
}

TEST(Pipe_Data_String, ReadsAllOrNothing) {
    const struct {
        const char* text;
        bool ok;
        std::vector<float> values;
    } cases[] = {
        {"1.5|-2|0|15", true, {1.5f, -2.0f, 0.0f, 15.0f}},
        {"0|0|0", true, {0, 0, 0}},
        {" 1 |+2| 1E-05 ", true, {1.0f, 2.0f, 1e-5f}},
        {"1|2", false, {}},     // fewer than three fields
        {"", false, {}},        // one empty field
        {"1||0|5", false, {}},  // an empty piece is a field that is no number
        {"1|2|0|x", false, {}},
        {"1|2|0|1,5", false, {}},  // not normalized yet
        {"1|2|0|nan", false, {}},
        {"1|2|0|1e40", false, {}},  // beyond the float range
        {"1|2|0|", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The leftover 9 shows that Read replaces old contents on success and clears them on
        // failure.
        std::vector<float> values = {9.0f};
        EXPECT_EQ(Pipe_Data_String::Read(c.text, values), c.ok);
        EXPECT_EQ(values, c.values);
    }
}

TEST(Pipe_Data_String, CommaBecomesDecimalPointAndBoneCountCountsPieces) {
    EXPECT_EQ(Pipe_Data_String::Normalize_Decimal_Mark("1,5|-2|0|15"), "1.5|-2|0|15");
    // Thirteen pieces less three header fields leave ten bones.
    EXPECT_EQ(Pipe_Data_String::Bone_Count("1.5|-2|0|0|0|0|0|0|0|0|0|0|0"), 10);
    EXPECT_EQ(Pipe_Data_String::Bone_Count(""), -2);
    // Four bars separate five empty pieces, and 5 - 3 = 2, although Read would fail on this text.
    EXPECT_EQ(Pipe_Data_String::Bone_Count("||||"), 2);
}

}  // namespace
}  // namespace neon
