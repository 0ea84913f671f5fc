// Logical_Screen: the portrait surface every backend maps its window onto (pixels, origin bottom left, y up).
#pragma once

namespace eng {

inline constexpr float kScreen_Width = 1080.0f;
inline constexpr float kScreen_Height = 1920.0f;

}  // namespace eng
