/*
 * Converts colours between bytes and floats and blends either kind. Blend factors and the channels
 * going to bytes pass through one clamp, which also settles NaN. Conversion rounds to nearest
 * while the byte blend truncates, so the two are not interchangeable.
 */
#include "engine/render/Color.h"

#include <cmath>

namespace eng {

namespace {
float Clamp01(float t) {
    // Written so that NaN falls to 0: every comparison with NaN is false.
    if (!(t > 0.0f))
        return 0.0f;
    if (t > 1.0f)
        return 1.0f;
    return t;
}

// Clamping first keeps the product in 0..255, so the cast cannot overflow. 0.5 gives 127.5, which
// lround takes to 128.
uint8_t To_Byte(float channel) { return static_cast<uint8_t>(std::lround(Clamp01(channel) * 255.0f)); }

uint8_t Lerp_Byte(uint8_t a, uint8_t b, float t) {
    // Computed in float because b - a may be negative. The caller has clamped t, so the result
    // stays between a and b.
    const float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    return static_cast<uint8_t>(std::trunc(v));
}
}  // namespace

Color To_Color(Color32 c) { return Color(c.r, c.g, c.b, c.a) / 255.0f; }

Color32 To_Color32(const Color& c) { return Color32(To_Byte(c.x), To_Byte(c.y), To_Byte(c.z), To_Byte(c.w)); }

Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }

Color32 Lerp(Color32 a, Color32 b, float t) {
    t = Clamp01(t);
    return Color32(Lerp_Byte(a.r, b.r, t), Lerp_Byte(a.g, b.g, t), Lerp_Byte(a.b, b.b, t),
                   Lerp_Byte(a.a, b.a, t));
}

}  // namespace eng
