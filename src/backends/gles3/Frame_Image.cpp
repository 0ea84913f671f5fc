/*
 * Looks up colours in a captured picture by logical screen position and writes the picture out as
 * PNG. Both samplers go through To_Pixel, which scales, flips and clamps a point, and an empty
 * image yields zeros.
 */
#include "backends/gles3/Frame_Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Letterbox.h"

namespace eng {

namespace {
void To_Pixel(const Frame_Image& img, Vec2 logical, int& x, int& y) {
    x = static_cast<int>(std::floor(logical.x / Letterbox::kLogical_Width * img.Width));
    // Logical y grows upward but rows run downward: y 1920 gives row 0, and y 0 gives Height,
    // which the clamp brings back to the last row.
    y = static_cast<int>(std::floor((1.0f - logical.y / Letterbox::kLogical_Height) * img.Height));
    x = std::clamp(x, 0, img.Width - 1);
    y = std::clamp(y, 0, img.Height - 1);
}
}  // namespace

glm::u8vec4 Frame_Image::At_Logical(Vec2 logical) const {
    if (Empty())
        return glm::u8vec4(0);
    int x = 0, y = 0;
    To_Pixel(*this, logical, x, y);
    const uint8_t* p = &Rgba[(static_cast<size_t>(y) * Width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Vec4 Frame_Image::Mean_Around(Vec2 logical, float radius) const {
    if (Empty())
        return Vec4(0.0f);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Because of the flip, adding the radius to y gives the window's top row, so y0 is not below
    // y1 for a radius of zero or more.
    To_Pixel(*this, logical - Vec2(radius, -radius), x0, y0);
    To_Pixel(*this, logical + Vec2(radius, -radius), x1, y1);
    Vec4 sum(0.0f);
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x, ++n) {
            const uint8_t* p = &Rgba[(static_cast<size_t>(y) * Width + x) * 4];
            sum += Vec4(p[0], p[1], p[2], p[3]);
        }
    return n ? sum / static_cast<float>(n) : sum;
}

bool Frame_Image::Save_Png(const std::string& path, std::string& error) const {
    if (Empty()) {
        error = "no frame was captured";
        return false;
    }
    if (!stbi_write_png(path.c_str(), Width, Height, 4, Rgba.data(), Width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace eng
