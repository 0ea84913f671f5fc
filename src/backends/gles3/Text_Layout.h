// Text_Layout: places the glyphs of a UTF-8 string in a rect: word wrap, line breaks, alignment. Supports:
// left, centre and right alignment, kerning, U+FFFD for malformed bytes. Does not support: right-to-left
// text, hyphenation.
#pragma once

#include <string_view>
#include <vector>

#include "backends/gles3/Font_Atlas.h"
#include "engine/scene/Transform_Math.h"

namespace eng {

// One glyph quad in logical screen pixels (origin bottom left) with its atlas coordinates.
struct Glyph_Quad {
    Vec2 Min, Max;
    Vec2 Uv_Min, Uv_Max;
};

class Text_Layout {
public:
    enum class Align { Left, Center, Right };

    // Decodes UTF-8; malformed bytes become U+FFFD (drawn as the font's replacement glyph).
    static std::vector<uint32_t> Decode_Utf8(std::string_view text);

    // Lays `text` out at `font_size` logical pixels inside the rect (`min`, `max`): lines break at
    // "\n" and, when `wrap`, between words that would overflow the width (a single word wider than
    // the rect stays on its own line). The block is centred vertically. Appends the quads to `out`
    // and returns the number of lines.
    static int Layout(const Font_Atlas& font, std::string_view text, float font_size, Vec2 min, Vec2 max,
                      Align align, bool wrap, std::vector<Glyph_Quad>& out);

    // Width in logical pixels of one line of text (no wrapping).
    static float Measure(const Font_Atlas& font, std::string_view text, float font_size);
};

}  // namespace eng
