#include "backends/gles3/Font_Atlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace eng {

const std::vector<uint32_t>& Font_Atlas::Baked_Codepoints() {
    static const std::vector<uint32_t> points = [] {
        std::vector<uint32_t> p;
        for (uint32_t c = 32; c < 127; ++c) p.push_back(c);
        for (uint32_t c = 160; c < 256; ++c) p.push_back(c);
        for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu,
                           0x2190u, 0x2192u, 0x2605u, 0x2713u})
            p.push_back(c);
        return p;
    }();
    return points;
}

bool Font_Atlas::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem_ = "cannot open font file " + path;
        return false;
    }
    font_file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    if (font_file_.empty() ||
        !stbtt_InitFont(&font, font_file_.data(), stbtt_GetFontOffsetForIndex(font_file_.data(), 0))) {
        problem_ = "not a TrueType font: " + path;
        return false;
    }
    // The scale maps the font's ascent-to-descent height onto kBake_Size pixels; the metrics,
    // advances and kerning below are in font units until multiplied by it.
    const float scale = stbtt_ScaleForPixelHeight(&font, kBake_Size);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &asc, &desc, &gap);
    ascent_ = asc * scale;
    descent_ = desc * scale;
    line_gap_ = gap * scale;

    pixels_.assign(static_cast<size_t>(kAtlas_Size) * kAtlas_Size, 0);
    // Shelf packing: glyphs left to right, a new row when one is full.
    int pen_x = 1, pen_y = 1, row_h = 0;
    // The field falls by 128 / 6, about 21.3, per texel outward, so it reaches 0 just at the
    // padding's rim; one texel inside the outline reads about 149.
    const float kOn_Edge = 128.0f;
    const float kDist_Scale = kOn_Edge / kPadding;
    for (uint32_t cp : Baked_Codepoints()) {
        const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
        if (index == 0 && cp != ' ')
            continue;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&font, index, &adv, &lsb);
        Glyph_Info g;
        g.Advance = adv * scale;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf =
            stbtt_GetGlyphSDF(&font, scale, index, kPadding, static_cast<unsigned char>(kOn_Edge),
                              kDist_Scale, &w, &h, &xoff, &yoff);
        // A glyph without an outline, such as the space, gets no bitmap but is still stored below
        // for its advance.
        if (sdf) {
            // One empty texel separates neighbours so that filtering does not mix them: a glyph 50
            // wide at pen 1 puts the next at 52.
            if (pen_x + w + 1 > kAtlas_Size) {
                pen_x = 1;
                pen_y += row_h + 1;
                row_h = 0;
            }
            if (pen_y + h + 1 > kAtlas_Size) {
                stbtt_FreeSDF(sdf, nullptr);
                problem_ = "font atlas is full";
                return false;
            }
            // Rows are stored top down as stb gives them; V0 is the glyph's bottom.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels_[static_cast<size_t>(pen_y + y) * kAtlas_Size + pen_x + x] = sdf[y * w + x];
            stbtt_FreeSDF(sdf, nullptr);
            g.Has_Bitmap = true;
            g.X0 = static_cast<float>(xoff);
            g.X1 = static_cast<float>(xoff + w);
            // stb measures y downward from the baseline, hence the signs: yoff -30 and height 40
            // give a top of 30 and a bottom of -10.
            g.Y1 = static_cast<float>(-yoff);
            g.Y0 = static_cast<float>(-yoff - h);
            g.U0 = static_cast<float>(pen_x) / kAtlas_Size;
            g.U1 = static_cast<float>(pen_x + w) / kAtlas_Size;
            g.V1 = static_cast<float>(pen_y) / kAtlas_Size;
            g.V0 = static_cast<float>(pen_y + h) / kAtlas_Size;
            pen_x += w + 1;
            row_h = std::max(row_h, h);
        }
        glyphs_[cp] = g;
    }
    const auto& points = Baked_Codepoints();
    for (uint32_t a : points)
        for (uint32_t b : points) {
            if (a > 127 || b > 127)
                continue;  // kerning pairs that matter are Latin letters
            const int k = stbtt_GetCodepointKernAdvance(&font, static_cast<int>(a), static_cast<int>(b));
            // Pairs without kerning are not stored, as Kerning answers 0 for them. The left
            // codepoint fills the key's upper 32 bits, so (A, V) and (V, A) stay distinct.
            if (k != 0)
                kerning_[(static_cast<uint64_t>(a) << 32) | b] = k * scale;
        }
    auto q = glyphs_.find('?');
    if (q != glyphs_.end())
        missing_ = q->second;
    // stb's font info points into these bytes, so they can be released only after the last stbtt
    // call.
    font_file_.clear();
    font_file_.shrink_to_fit();
    problem_.clear();
    return true;
}

const Glyph_Info& Font_Atlas::Glyph(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it != glyphs_.end() ? it->second : missing_;
}

float Font_Atlas::Kerning(uint32_t left, uint32_t right) const {
    auto it = kerning_.find((static_cast<uint64_t>(left) << 32) | right);
    return it != kerning_.end() ? it->second : 0.0f;
}

}  // namespace eng
