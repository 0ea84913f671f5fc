/*
 * Checks the float and integer text conversions in both directions, mostly with tables of input
 * and expected result. Parsing tests fill the output variable with a marker value first, so a
 * refused text must also leave it untouched. Two tests go further: one compares parsed floats with
 * strtof bit for bit, the other repeats a few conversions under a decimal-comma locale. That last
 * test changes the LC_NUMERIC setting of the whole process and has to put "C" back, because the
 * strtof and snprintf calls made directly in these tests follow it.
 */
#include "engine/services/Number_Text.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/services/Test_Files.h"

namespace eng {
namespace {

struct Format_Case {
    float Value;
    const char* Text;
};

TEST(Number_Text, FormatFloatFollowsSevenDigitGeneralForm) {
    const float kMaxFloat = std::numeric_limits<float>::max();
    const float kMinSubnormal = std::numeric_limits<float>::denorm_min();
    const Format_Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.25f, "1.25"},
        {90.0f, "90"},
        {100.0f, "100"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {-2.0f, "-2"},
        {1.5f, "1.5"},
        {1e-5f, "1E-05"},
        {-2.5e-6f, "-2.5E-06"},
        {0.0001f, "0.0001"},
        {0.00009999f, "9.999E-05"},
        {9999999.0f, "9999999"},
        {1e7f, "1E+07"},
        {123456789.0f, "1.234568E+08"},
        {1234567.8f, "1234568"},
        {33.333333f, "33.33333"},
        {359.99999f, "360"},
        {kMaxFloat, "3.402823E+38"},
        {kMinSubnormal, "1.401298E-45"},
    };
    for (const Format_Case& c : cases) EXPECT_EQ(Number_Text::Format_Float(c.Value), c.Text) << c.Text;
}

TEST(Number_Text, FormatNonFiniteIsRefusedByTheReader) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Number_Text::Format_Float(inf), "INF");
    EXPECT_EQ(Number_Text::Format_Float(-inf), "-INF");
    EXPECT_EQ(Number_Text::Format_Float(std::nanf("")), "NAN");
    // Marker value: after three refused reads it must still be 7, which shows that a failed parse
    // writes nothing.
    float out = 7.0f;
    for (float v : {inf, -inf, std::nanf("")})
        EXPECT_FALSE(Number_Text::Parse_Float(Number_Text::Format_Float(v), out));
    EXPECT_EQ(out, 7.0f);
}

TEST(Number_Text, FormatInt) {
    EXPECT_EQ(Number_Text::Format_Int(0), "0");
    EXPECT_EQ(Number_Text::Format_Int(-12), "-12");
    // The minimum has no positive counterpart in int, so a formatter that negated first would
    // overflow here.
    EXPECT_EQ(Number_Text::Format_Int(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(Number_Text::Format_Int(std::numeric_limits<int>::max()), "2147483647");
}

// Value counts only when Ok is true; for a refused text the loop expects the marker instead.
struct Parse_Case {
    const char* Text;
    bool Ok;
    float Value;
};

TEST(Number_Text, ParseFloatUsesInvariantRules) {
    const Parse_Case cases[] = {
        {"0", true, 0.0f},
        {"1.5", true, 1.5f},
        {"-3.5", true, -3.5f},
        {"+2", true, 2.0f},
        {" 7", true, 7.0f},
        {"\t7.25 \n", true, 7.25f},
        {"1E-05", true, 1e-5f},
        {"-2.5e-06", true, -2.5e-6f},
        {"1.234568E+08", true, 1.234568E+08f},
        {".5", true, 0.5f},
        {"5.", true, 5.0f},
        {"360", true, 360.0f},
        {"1e-50", true, 0.0f},  // below the float range: reads as zero
        {"", false, 0},
        {"   ", false, 0},
        {"1,5", false, 0},
        {"1.5.2", false, 0},
        {"1 5", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"-Infinity", false, 0},
        {"0x1p3", false, 0},
        {"1e39", false, 0},
        {"1.5f", false, 0},
        {"12abc", false, 0},
    };
    for (const Parse_Case& c : cases) {
        // 42 is not the value of an accepted case, so a parse that reports success without writing
        // is caught as well.
        float out = 42.0f;
        EXPECT_EQ(Number_Text::Parse_Float(c.Text, out), c.Ok) << '"' << c.Text << '"';
        EXPECT_EQ(out, c.Ok ? c.Value : 42.0f) << '"' << c.Text << '"';
    }
}

TEST(Number_Text, ParseFloatOnlyReadsTheGivenView) {
    // A view into a longer buffer must not pick up the characters after it.
    const std::string text = "12345";
    // The view covers "12" of "12345". The reader has to stop at the view's length, as no
    // terminator follows the 2.
    float out = 0;
    ASSERT_TRUE(Number_Text::Parse_Float(std::string_view(text).substr(0, 2), out));
    EXPECT_EQ(out, 12.0f);
}

// Every decimal reads to the bits strtof gives it: short ones, long ones, halfway cases, signed
// zeros, tiny and huge values, with and without an exponent.
TEST(Number_Text, ParseFloatGivesTheNearestFloatBitForBit) {
    // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218, and ties go to the
    // even mantissa, giving 16777216; 16777219 rounds up to 16777220 by the same rule. Fifteen
    // nines is the longest input the digit-arithmetic shortcut takes; sixteen nines, and texts
    // with an exponent, go through strtof.
    std::vector<std::string> texts = {"0",         "-0",         "+0.0",      "0.1",        "-1.3",
                                      "30",        "12.5",       "181",       "7.25",       "1.",
                                      ".5",        "-.75",       "16777217",  "16777219",   "0.000001",
                                      "999999999999999", "9999999999999999", "3.14159265358979323846",
                                      "1e10",      "1.5E-7",     "0.30000001192092896", "0.3000000119209290"};
    // Random decimals of every length and scale (a fixed seed, so a failure is the same next time).
    uint64_t state = 12345;
    auto next = [&state] {
        // A linear congruential step that relies on unsigned wrap-around. The shift drops the low
        // bits, which repeat with short periods in such a generator, and leaves 31 bits: at most
        // 2147483647, ten digits. The random texts therefore stay within the shortcut's fifteen
        // digits, and the long path is covered by the fixed list above.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 33;
    };
    for (int i = 0; i < 100000; ++i) {
        std::string digits = std::to_string(next());
        // Keeps between one digit and the full length, never none, so the text built below has a
        // digit to read.
        digits.resize(1 + next() % digits.size());
        // The extra 1 lets the point also land after the last digit: "527" can become ".527",
        // "5.27", "52.7" or "527.".
        const size_t dot = next() % (digits.size() + 1);
        std::string text = (next() % 2 ? "-" : "") + digits.substr(0, dot) + "." + digits.substr(dot);
        // Half of the texts ending in a point lose it, so whole numbers appear both as "527." and
        // as "527".
        if (text.back() == '.' && next() % 2) text.pop_back();
        if (text == "." || text == "-.") text += "5";
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        float ours = 0;
        ASSERT_TRUE(Number_Text::Parse_Float(text, ours)) << text;
        // This direct strtof call follows the process locale, so the comparison holds only while
        // LC_NUMERIC uses "." as its decimal mark.
        const float reference = std::strtof(text.c_str(), nullptr);
        // Comparing bits rather than values tells -0 from 0, which == treats as equal; "-0" has to
        // keep its sign.
        uint32_t a, b;
        std::memcpy(&a, &ours, 4);
        std::memcpy(&b, &reference, 4);
        ASSERT_EQ(a, b) << text;
    }
}

// The texts are compared, not the floats, because seven digits do not identify every float:
// 123456789.0f is stored as 123456792, written as 1.234568E+08 and read back as 123456800, yet
// both floats give the same text.
TEST(Number_Text, FormattedFloatsReadBackToTheSameText) {
    for (float v : {0.0f, 1.25f, -330.0f, 1e-5f, 359.99f, 123456789.0f, 0.333333f, 1e-40f}) {
        float back = 0;
        const std::string text = Number_Text::Format_Float(v);
        ASSERT_TRUE(Number_Text::Parse_Float(text, back)) << text;
        EXPECT_EQ(Number_Text::Format_Float(back), text);
    }
}

// The limits of int are accepted and 2147483648, one past the maximum, is refused. "1.0" and "1e3"
// fail although their values are whole, because reading stops at the first character that is not a
// digit and the whole text must be used up.
TEST(Number_Text, ParseInt) {
    const struct {
        const char* Text;
        bool Ok;
        int Value;
    } cases[] = {
        {"0", true, 0},
        {"4", true, 4},
        {"-12", true, -12},
        {"+3", true, 3},
        {" 42 ", true, 42},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, 0},
        {"", false, 0},
        {"+", false, 0},
        {"+-3", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        int out = 99;
        EXPECT_EQ(Number_Text::Parse_Int(c.Text, out), c.Ok) << '"' << c.Text << '"';
        EXPECT_EQ(out, c.Ok ? c.Value : 99) << '"' << c.Text << '"';
    }
}

// A desktop build may call setlocale(LC_ALL, "") and get a decimal comma; numbers in saved
// shapes and content must not change with it. The test builds such a locale itself (glibc's
// localedef), since the machine may have none installed.
TEST(Number_Text, IgnoresADecimalCommaProcessLocale) {
    namespace fs = std::filesystem;
    const eng::testing::Temp_Folder folder{"comma-locale"};
    const fs::path& dir = folder.Path();
    {
        // The enclosing block closes the stream, so the source is flushed to disk before localedef
        // reads it.
        std::ofstream src(dir / "comma.src");
        // U002C is the comma, used as decimal mark, and U002E the full stop, used as thousands
        // separator.
        src << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\ngrouping 3;3\nEND "
               "LC_NUMERIC\n";
    }
    // The -c option makes localedef write its output despite warnings, which this source causes by
    // defining LC_NUMERIC alone.
    const std::string command = "localedef -c -i '" + (dir / "comma.src").string() + "' -f ANSI_X3.4-1968 '" +
                                (dir / "xx_XX").string() + "' >/dev/null 2>&1";
    (void)std::system(command.c_str());  // warns (non-zero) about the categories left out
    const char* old_locpath = std::getenv("LOCPATH");
    // Copied before setenv runs, since changing the environment may invalidate the pointer getenv
    // returned.
    const std::string saved_locpath = old_locpath ? old_locpath : "";
    ::setenv("LOCPATH", dir.c_str(), 1);
    const bool have_locale = std::setlocale(LC_NUMERIC, "xx_XX") != nullptr;
    // LOCPATH is needed only while setlocale looks the locale up, so it is restored at once,
    // before the skip below can leave the test.
    if (old_locpath)
        ::setenv("LOCPATH", saved_locpath.c_str(), 1);
    else
        ::unsetenv("LOCPATH");
    // A failed setlocale leaves the current locale as it was, so nothing has to be undone before
    // skipping.
    if (!have_locale) {
        GTEST_SKIP() << "cannot build a decimal-comma locale here (localedef missing?)";
    }

    char probe[16];
    // Proves that plain snprintf now writes a comma; otherwise the checks below could pass without
    // testing anything.
    std::snprintf(probe, sizeof probe, "%.2f", 1.5);
    EXPECT_STREQ(probe, "1,50") << "the comma locale is not in effect";
    EXPECT_EQ(Number_Text::Format_Float(1.5f), "1.5");
    EXPECT_EQ(Number_Text::Format_Float(-2.5e-6f), "-2.5E-06");
    float out = 0;
    EXPECT_TRUE(Number_Text::Parse_Float("1.5", out));
    EXPECT_EQ(out, 1.5f);
    // The comma is rejected by the syntax check before any locale-dependent call, and out keeps
    // the 1.5 of the previous read.
    EXPECT_FALSE(Number_Text::Parse_Float("2,5", out));
    EXPECT_EQ(out, 1.5f);

    // The checks above are EXPECTs, which do not leave the test on failure, so this reset is still
    // reached.
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace eng
