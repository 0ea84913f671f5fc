/*
 * Checks that arbitrary bytes become one bounded, readable piece of a log line. A table pairs
 * awkward values with their escaped form, further tests fix where long values are cut, and the
 * last one feeds in mixed bytes and a real log. The expected strings spell out the exact escapes,
 * so a change of format has to be made here too.
 */
#include "engine/services/Log_Text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/Engine_Log.h"

namespace eng {
namespace {

using namespace std::string_literals;

TEST(Log_Text, EscapesAwkwardValues) {
    struct Case {
        const char* why;
        // A std::string rather than a char pointer, because one value contains a NUL. That literal
        // needs the `s` suffix, without which the value would end at the NUL.
        std::string value;
        std::string escaped;
    };
    const Case cases[] = {
        {"plain text stays as it is", "Neon_Cactus 2", "Neon_Cactus 2"},
        {"empty", "", ""},
        {"a newline cannot start a forged line", "x\nwarning: forged", "x\\nwarning: forged"},
        {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"quotes and backslashes", "say \"hi\" \\n", "say \\\"hi\\\" \\\\n"},
        {"other control bytes and DEL", "\x1b[2J\x01\x7f"s, "\\x1B[2J\\x01\\x7F"},
        {"a NUL byte inside", "a\0b"s, "a\\x00b"},
        {"valid UTF-8 stays readable", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x92\xa1",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x92\xa1"},
        {"bytes that are not UTF-8", "\xff\xfe", "\\xFF\\xFE"},
        {"a lone continuation byte", "a\x80z", "a\\x80z"},
        {"a sequence cut short", "\xe2\x82", "\\xE2\\x82"},
        {"an overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
        {"an overlong three-byte form", "\xe0\x80\xaf", "\\xE0\\x80\\xAF"},
        {"a UTF-16 surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"a C1 control", "\xc2\x85", "\\u0085"},
        {"the line separator", "a\xe2\x80\xa8z", "a\\u2028z"},
        {"a right-to-left override", "\xe2\x80\xaegnp.exe", "\\u202Egnp.exe"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log_Text::Escaped(c.value), c.escaped) << c.why;
        // The values are shorter than the 80 byte default, so neither form is cut and they differ
        // by the outer quotes alone.
        EXPECT_EQ(Log_Text::Quoted(c.value), "\"" + c.escaped + "\"") << c.why;
    }
}

TEST(Log_Text, BoundsALongValueAndSaysHowLongItWas) {
    const std::string huge(5000, 'a');
    EXPECT_EQ(Log_Text::Escaped(huge), std::string(Log_Text::kShown, 'a') + "... (5000 bytes)");
    // The dots stay inside the quotes and the size goes outside, unlike the unquoted form above.
    EXPECT_EQ(Log_Text::Quoted(huge), "\"" + std::string(Log_Text::kShown, 'a') + "...\" (5000 bytes)");
    // Exactly the limit is shown whole, one byte more is cut.
    EXPECT_EQ(Log_Text::Escaped(std::string(Log_Text::kShown, 'b')), std::string(Log_Text::kShown, 'b'));
    EXPECT_EQ(Log_Text::Escaped("abcd", 3), "abc... (4 bytes)");
    // The bound counts the value's bytes, not the longer escaped form, and never splits a character.
    EXPECT_EQ(Log_Text::Escaped("\n\n\n\n", 2), "\\n\\n... (4 bytes)");
    // The last character takes three bytes and would end at byte 5, past the limit of 4, so the
    // cut falls after "ab". With a limit of 5, as in the next check, it fits whole.
    EXPECT_EQ(Log_Text::Escaped("ab\xe2\x82\xac", 4), "ab... (5 bytes)");
    EXPECT_EQ(Log_Text::Escaped("ab\xe2\x82\xac", 5), "ab\xe2\x82\xac");
    // A limit of 0 still yields the mark and the full size.
    EXPECT_EQ(Log_Text::Quoted("x", 0), "\"...\" (1 bytes)");
}

TEST(Log_Text, AnyBytesMakeOneShortPrintableLine) {
    // Every byte value, many times over: one line, bounded, with nothing below a space in it.
    std::string all;
    // 40 rounds of 256 values make the 10240 bytes expected in the size below.
    for (int round = 0; round < 40; ++round)
        for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string shown = Log_Text::Quoted(all);
    // One input byte grows to at most four characters, as in \x00, so 80 bytes give at most 320.
    // The extra 32 covers the quotes, the dots and the size.
    EXPECT_LE(shown.size(), 4 * Log_Text::kShown + 32);
    // Consecutive byte values never form a UTF-8 sequence, so all of it shows as plain ASCII.
    for (char ch : shown) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise compare as
        // negative.
        EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << shown;
        EXPECT_LT(static_cast<unsigned char>(ch), 0x7F) << shown;
    }
    EXPECT_NE(shown.find("...\" (10240 bytes)"), std::string::npos) << shown;

    Engine_Log log;
    log.Warning("value: " + Log_Text::Escaped("one\nwarning: two"));
    ASSERT_EQ(log.Lines().size(), 1u);
    // The newline survives as a backslash and an n, so the forged warning stays inside the one
    // entry.
    EXPECT_EQ(log.Lines()[0].Text, "value: one\\nwarning: two");
}

}  // namespace
}  // namespace eng
