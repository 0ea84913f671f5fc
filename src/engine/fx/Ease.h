// Ease: the easing curves tweens map their linear progress through.
#pragma once

namespace eng {

enum class Ease {
    Linear,
    In_Quad,
    Out_Quad,  // the default of every tween: 1 - (1 - t)^2
    In_Out_Quad,
    Out_Cubic,
    In_Out_Sine,
};

// The eased progress for linear progress `t`; t is clamped to [0, 1] and the ends map to 0 and 1 exactly.
float Evaluate_Ease(Ease ease, float t);

}  // namespace eng
