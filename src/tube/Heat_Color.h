// Heat_Color: the colour a bone shows at a temperature, and the two-bone mix of a vertex colour.
#pragma once

#include "engine/render/Color.h"

namespace neon {

struct Heat_Palette {
    eng::Color32 Default_Color;   // cold glass
    eng::Color32 Hot_Color;       // bendable glass
    eng::Color32 Overheat_Color;  // about to burst
    float Hot_Temp = 1.0f;        // from here the hot colour shows
    float Hot_Limit_Temp = 3.0f;  // from here it shades towards the overheat colour
    float Overheat_Temp = 32.0f;  // from here the bone bursts
    bool operator==(const Heat_Palette&) const = default;
};

class Heat_Color {
public:
    // Colour of temperature `t`: default→hot below Hot_Temp, hot up to Hot_Limit_Temp, hot→overheat
    // below Overheat_Temp, overheat beyond. `bursts` is set when `t` reached Overheat_Temp or is NaN.
    static eng::Color32 Of(float t, const Heat_Palette& palette, bool& bursts);

    // w0·c0 + w1·c1 per colour channel, rounded to nearest (halves to even); alpha 255.
    static eng::Color32 Mix(eng::Color32 c0, float w0, eng::Color32 c1, float w1);
};

}  // namespace neon
