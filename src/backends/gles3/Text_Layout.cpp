/*
 * Turns UTF-8 text into positioned glyph quads. Layout decodes the bytes to code points, has
 * Break_Lines split them into index ranges, and then moves a pen along each range, adding a quad
 * for each glyph that has a bitmap. Line breaking and widths work in the font's baked pixels, and
 * a single scale converts to the requested size. Layout and Measure share Advance_Of, so
 * alignment, wrapping and measuring agree on widths.
 */
#include "backends/gles3/Text_Layout.h"

namespace eng {

std::vector<uint32_t> Text_Layout::Decode_Utf8(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the number of bytes to follow: 0xE2 shifted right by 4 is
        // 0xE, so two. A stray continuation byte or 0xFF matches nothing and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload. For C3 A9, 0xC3 & 0x1F is 3, and shifting in
        // 0x29 gives 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips just the lead byte, so the bytes after it are decoded afresh: E2 followed by
            // "(x" gives U+FFFD, "(" and "x".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {

// Width of [begin, end) in baked pixels. Kerning is added for pairs inside the range, so a pair
// split by a line break adds none.
float Advance_Of(const Font_Atlas& font, const std::vector<uint32_t>& cps, size_t begin, size_t end) {
    float w = 0;
    for (size_t i = begin; i < end; ++i) {
        w += font.Glyph(cps[i]).Advance;
        if (i + 1 < end)
            w += font.Kerning(cps[i], cps[i + 1]);
    }
    return w;
}

struct Line_Span {
    size_t Begin, End;
};

// Splits into lines at "\n" and, when wrapping, at the last space that keeps the line in `width`
// (font pixels). Spaces where a line wraps are dropped.
std::vector<Line_Span> Break_Lines(const Font_Atlas& font, const std::vector<uint32_t>& cps, float width,
                                   bool wrap) {
    std::vector<Line_Span> lines;
    size_t start = 0;
    // The <= lets text that ends in "\n" produce a last, empty line: "A\n" gives two lines.
    while (start <= cps.size()) {
        size_t end = start;
        while (end < cps.size() && cps[end] != '\n') ++end;
        // [start, end) is one paragraph.
        size_t line_begin = start;
        // Each pass cuts one line off the front until the rest fits or is a single word that
        // cannot be cut.
        while (wrap && Advance_Of(font, cps, line_begin, end) > width) {
            size_t cut = end;
            size_t last_space = std::string_view::npos;
            for (size_t i = line_begin; i < end; ++i) {
                if (cps[i] == ' ') {
                    // Measures up to the space but not the space itself, so a space that would
                    // overflow does not force an earlier break.
                    if (Advance_Of(font, cps, line_begin, i) > width)
                        break;
                    last_space = i;
                }
            }
            if (last_space == std::string_view::npos || last_space == line_begin) {
                // One word wider than the rect: break after it instead.
                cut = line_begin;
                while (cut < end && cps[cut] != ' ') ++cut;
                // No space follows the long word, so it is left whole for the push after the loop.
                if (cut >= end)
                    break;
            } else {
                cut = last_space;
            }
            lines.push_back({line_begin, cut});
            line_begin = cut;
            while (line_begin < end && cps[line_begin] == ' ') ++line_begin;
        }
        lines.push_back({line_begin, end});
        if (end >= cps.size())
            break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

int Text_Layout::Layout(const Font_Atlas& font, std::string_view text, float font_size, Vec2 min, Vec2 max,
                        Align align, bool wrap, std::vector<Glyph_Quad>& out) {
    if (font_size <= 0 || text.empty())
        return 0;
    const float s = font_size / font.Bake_Size();
    const auto cps = Decode_Utf8(text);
    // The rect's width is divided by the scale because Break_Lines measures in baked pixels.
    const auto lines = Break_Lines(font, cps, (max.x - min.x) / s, wrap);
    const float line_h = (font.Ascent() - font.Descent() + font.Line_Gap()) * s;
    // Lines have gaps between them but none after the last, so one gap comes off: three lines keep
    // two.
    const float block_h = line_h * lines.size() - font.Line_Gap() * s;
    // Baseline of the first line: the block sits centred in the rect.
    float baseline = (min.y + max.y) * 0.5f + block_h * 0.5f - font.Ascent() * s;
    for (const auto& line : lines) {
        const float w = Advance_Of(font, cps, line.Begin, line.End) * s;
        float pen = align == Align::Left    ? min.x
                    : align == Align::Right ? max.x - w
                                            : (min.x + max.x - w) * 0.5f;
        for (size_t i = line.Begin; i < line.End; ++i) {
            const Glyph_Info& g = font.Glyph(cps[i]);
            // A glyph without a bitmap, such as a space, adds no quad but still moves the pen
            // below.
            if (g.Has_Bitmap) {
                Glyph_Quad q;
                q.Min = {pen + g.X0 * s, baseline + g.Y0 * s};
                q.Max = {pen + g.X1 * s, baseline + g.Y1 * s};
                q.Uv_Min = {g.U0, g.V0};
                q.Uv_Max = {g.U1, g.V1};
                out.push_back(q);
            }
            pen += g.Advance * s;
            if (i + 1 < line.End)
                pen += font.Kerning(cps[i], cps[i + 1]) * s;
        }
        // Y grows upward, so the next line lies at a smaller y.
        baseline -= line_h;
    }
    return static_cast<int>(lines.size());
}

float Text_Layout::Measure(const Font_Atlas& font, std::string_view text, float font_size) {
    const auto cps = Decode_Utf8(text);
    return Advance_Of(font, cps, 0, cps.size()) * font_size / font.Bake_Size();
}

}  // namespace eng
