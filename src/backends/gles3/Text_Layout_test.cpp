/*
 * Checks decoding, alignment, wrapping and the report of a missing font, using a real font file
 * for the layout tests. Expected positions come from the rect or from Measure rather than from
 * fixed glyph sizes, with a few pixels of tolerance.
 */
#include "backends/gles3/Text_Layout.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Loads the font on the first call and shares it between the tests. A failed load is reported in
// whichever test calls this first.
const Font_Atlas& Font() {
    static Font_Atlas font = [] {
        Font_Atlas f;
        EXPECT_TRUE(f.Load(NEON_FONT_FILE)) << f.Problem();
        return f;
    }();
    return font;
}

TEST(Text_Layout, Decodes_Utf8_And_Replaces_Malformed_Bytes) {
    // One, two and three byte sequences in a row, giving three code points from six bytes.
    EXPECT_EQ(Text_Layout::Decode_Utf8("A\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{'A', 0xE9, 0x20AC}));
    EXPECT_EQ(Text_Layout::Decode_Utf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));        // cut short
    EXPECT_EQ(Text_Layout::Decode_Utf8("\xFFx"), (std::vector<uint32_t>{0xFFFD, 'x'}));  // invalid lead
    EXPECT_EQ(Text_Layout::Decode_Utf8("\xE2(x"),
              (std::vector<uint32_t>{0xFFFD, '(', 'x'}));  // bad continuation
}

TEST(Text_Layout, Aligns_Lines_Within_The_Rect) {
    const Vec2 min{100, 100}, max{900, 300};
    for (auto align : {Text_Layout::Align::Left, Text_Layout::Align::Center, Text_Layout::Align::Right}) {
        std::vector<Glyph_Quad> quads;
        EXPECT_EQ(Text_Layout::Layout(Font(), "Coins 120", 60, min, max, align, true, quads), 1);
        ASSERT_EQ(quads.size(), 8u);  // the space draws nothing
        const float left = quads.front().Min.x, right = quads.back().Max.x;
        const float expected = align == Text_Layout::Align::Left    ? left - 100
                               : align == Text_Layout::Align::Right ? right - 900
                                                                    : (left + right) / 2 - 500;
        // expected is the distance from the wanted edge or centre. It is not exactly 0 because a
        // glyph's bitmap need not fill its advance.
        EXPECT_NEAR(expected, 0, 8);
        for (const auto& q : quads) {
            // The rect's middle is at y 200, so a 60 pixel line must stay between 150 and 260.
            EXPECT_GT(q.Min.y, 150);  // vertically centred: inside the middle of the rect
            EXPECT_LT(q.Max.y, 260);
        }
    }
    EXPECT_NEAR(Text_Layout::Measure(Font(), "Coins", 120), 2 * Text_Layout::Measure(Font(), "Coins", 60),
                1e-3);
}

TEST(Text_Layout, Wraps_At_Words_And_Breaks_At_Newlines) {
    std::vector<Glyph_Quad> quads;
    // A width of 2.2 words holds two words with 0.2 of a word left for the space between them, but
    // not three.
    const float one_word = Text_Layout::Measure(Font(), "Neon", 50);
    const int lines = Text_Layout::Layout(Font(), "Neon Neon Neon\nNeon", 50, {0, 0}, {one_word * 2.2f, 800},
                                          Text_Layout::Align::Left, true, quads);
    EXPECT_EQ(lines, 3);  // two words fit a line, the third wraps, the newline adds one
    for (const auto& q : quads) EXPECT_LE(q.Max.x, one_word * 2.2f + 4);
    quads.clear();
    // The word is far wider than the 10 pixel rect, yet it must stay whole on one line.
    EXPECT_EQ(Text_Layout::Layout(Font(), "Unbreakable", 50, {0, 0}, {10, 100}, Text_Layout::Align::Left,
                                  true, quads),
              1);
    EXPECT_EQ(Text_Layout::Layout(Font(), "", 50, {0, 0}, {10, 100}, Text_Layout::Align::Left, true, quads),
              0);
}

TEST(Text_Layout, Missing_Font_File_Is_Reported) {
    Font_Atlas f;
    EXPECT_FALSE(f.Load("/nonexistent/font.ttf"));
    EXPECT_NE(f.Problem().find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace eng
