// Font_Atlas: bakes a TrueType font into one signed-distance-field texture that draws crisp at any size.
// Supports: one TrueType file, the Latin and punctuation codepoints of Baked_Codepoints(), kerning. Does
// not support: other scripts, fallback fonts.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// One glyph in the atlas. Metrics are in font pixels at Bake_Size(); y grows upward from the
// baseline; the quad's corners are (X0, Y0) bottom left and (X1, Y1) top right.
struct Glyph_Info {
    float Advance = 0;
    float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // quad relative to the pen on the baseline
    float U0 = 0, V0 = 0, U1 = 0, V1 = 0;  // texture coordinates, V0 at the quad's bottom
    bool Has_Bitmap = false;
};

class Font_Atlas {
public:
    // Reads and bakes the font file; false (with Problem()) if it cannot be read or parsed.
    bool Load(const std::string& path);
    const std::string& Problem() const { return problem_; }

    // The glyph for `codepoint`, or the replacement glyph ("?") when the font lacks it.
    const Glyph_Info& Glyph(uint32_t codepoint) const;
    // Extra advance between two codepoints (usually negative), in font pixels.
    float Kerning(uint32_t left, uint32_t right) const;

    // Font pixel size the glyphs were baked at; layout scales by Font_Size / Bake_Size.
    float Bake_Size() const { return kBake_Size; }
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }  // negative
    float Line_Gap() const { return line_gap_; }
    // Distance in atlas texels that the field spans from inside to outside the outline.
    float Spread() const { return kPadding; }

    // One byte per texel, 128 on the outline, rising inward.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    int Width() const { return kAtlas_Size; }
    int Height() const { return kAtlas_Size; }

    // The codepoints baked into the atlas.
    static const std::vector<uint32_t>& Baked_Codepoints();

private:
    static constexpr int kAtlas_Size = 1024;
    static constexpr float kBake_Size = 44.0f;
    static constexpr int kPadding = 6;

    std::vector<unsigned char> font_file_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint32_t, Glyph_Info> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;
    Glyph_Info missing_;
    float ascent_ = 0, descent_ = 0, line_gap_ = 0;
    std::string problem_;
};

}  // namespace eng
