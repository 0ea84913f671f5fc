/*
 * Maps linear tween progress to eased progress, settling both ends before any curve is evaluated.
 */
#include "engine/fx/Ease.h"

#include <cmath>

namespace eng {

float Evaluate_Ease(Ease ease, float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::In_Quad: return t * t;
        case Ease::Out_Quad: return 1 - (1 - t) * (1 - t);
        // The halves meet at 0.5; t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::In_Out_Quad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::Out_Cubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::In_Out_Sine: return 0.5f - 0.5f * std::cos(t * 3.14159265358979f);
    }
    return t;
}

}  // namespace eng
