// Colours: 4-byte RGBA (Color32, what meshes store per vertex) and float RGBA (Color, what materials hold).
#pragma once

#include <cstdint>

#include "engine/scene/Transform_Math.h"

namespace eng {

// Float RGBA, nominally 0..1 per channel (emission may go above 1).
using Color = Vec4;  // x, y, z, w are r, g, b, a (the engine builds glm with XYZW names only)

// 4-byte RGBA, one byte per channel.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};
static_assert(sizeof(Color32) == 4, "vertex colours are uploaded as packed 4-byte RGBA");

// Byte channels to 0..1 floats (channel / 255).
Color To_Color(Color32 c);
// Floats to bytes: each channel clamped to 0..1, times 255, rounded to nearest. NaN becomes 0.
Color32 To_Color32(const Color& c);

// a + (b - a) * t per channel with t clamped to 0..1 (NaN counts as 0).
Color Lerp(const Color& a, const Color& b, float t);
// The same on bytes, alpha included, each channel truncated toward zero to a byte.
Color32 Lerp(Color32 a, Color32 b, float t);

}  // namespace eng
