#include "tube/Heat_Color.h"

#include <algorithm>
#include <cmath>

namespace neon {

eng::Color32 Heat_Color::Of(float t, const Heat_Palette& p, bool& bursts) {
    bursts = false;
    if (std::isnan(t) || t >= p.Overheat_Temp) {
        bursts = true;
        return p.Overheat_Color;
    }
    if (t < p.Hot_Temp)
        return eng::Lerp(p.Default_Color, p.Hot_Color, t / p.Hot_Temp);
    if (t < p.Hot_Limit_Temp)
        return p.Hot_Color;
    return eng::Lerp(p.Hot_Color, p.Overheat_Color,
                     (t - p.Hot_Limit_Temp) / (p.Overheat_Temp - p.Hot_Limit_Temp));
}

namespace {
uint8_t Mix_Channel(uint8_t a, float wa, uint8_t b, float wb) {
    const float mixed = wa * static_cast<float>(a) + wb * static_cast<float>(b);
    // The usual case, without a libm call: adding and taking away 2^23 leaves no bits below the
    // point, so the FPU's round-to-nearest-even does the rounding, exactly as nearbyint would.
    if (mixed >= 0.0f && mixed <= 255.0f)
        return static_cast<uint8_t>((mixed + 0x1p23f) - 0x1p23f);
    // nearbyint in the default rounding mode sends halves to the even neighbour.
    const float v = std::nearbyint(mixed);
    return static_cast<uint8_t>(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 255.0f));
}
}  // namespace

eng::Color32 Heat_Color::Mix(eng::Color32 c0, float w0, eng::Color32 c1, float w1) {
    return {Mix_Channel(c0.r, w0, c1.r, w1), Mix_Channel(c0.g, w0, c1.g, w1), Mix_Channel(c0.b, w0, c1.b, w1),
            255};
}

}  // namespace neon
