// Frame_Image: an RGBA copy of the logical screen as drawn (top row first), with PNG output. Supports:
// reading back the letterboxed picture, sampling at logical points, PNG files. Does not support: other
// image formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Transform_Math.h"

namespace eng {

struct Frame_Image {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgba;  // Width * Height * 4, first row at the top of the screen

    bool Empty() const { return Rgba.empty(); }
    // The pixel under a logical screen point (1080 x 1920, origin bottom left), clamped to the image.
    glm::u8vec4 At_Logical(Vec2 logical) const;
    // Mean colour of the pixels within `radius` logical pixels of `logical` (a square window).
    Vec4 Mean_Around(Vec2 logical, float radius) const;

    // Writes a PNG; false with `error` when the file cannot be written.
    bool Save_Png(const std::string& path, std::string& error) const;
};

}  // namespace eng
