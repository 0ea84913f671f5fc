/*
 * Fits a centred viewport to the drawable and converts points between window and logical space.
 * Resize must run before either mapping, as both divide by sizes it stores.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Letterbox::Resize(int window_width, int window_height, int drawable_width, int drawable_height) {
    window_w_ = std::max(window_width, 1);
    window_h_ = std::max(window_height, 1);
    drawable_w_ = std::max(drawable_width, 1);
    drawable_h_ = std::max(drawable_height, 1);
    // The tighter axis decides: a 1000 x 960 drawable gives min(0.926, 0.5) = 0.5, hence a 540 x
    // 960 viewport with X = 230.
    scale_ = std::min(drawable_w_ / kLogical_Width, drawable_h_ / kLogical_Height);
    viewport_.Width = std::max(1, static_cast<int>(std::lround(kLogical_Width * scale_)));
    viewport_.Height = std::max(1, static_cast<int>(std::lround(kLogical_Height * scale_)));
    viewport_.X = (drawable_w_ - viewport_.Width) / 2;
    viewport_.Y = (drawable_h_ - viewport_.Height) / 2;
    // Map through the rounded viewport so that logical edges land exactly on its pixel edges.
    scale_ = viewport_.Width / kLogical_Width;
}

Vec2 Letterbox::Window_To_Logical(Vec2 window_point) const {
    const float px = window_point.x * drawable_w_ / window_w_;
    const float py_down = window_point.y * drawable_h_ / window_h_;
    // Flipped in drawable pixels, because the viewport's Y counts from the bottom.
    const float py_up = drawable_h_ - py_down;
    // Width and height are rounded separately, so each axis needs its own scale; scale_ follows
    // the width alone.
    const float sx = viewport_.Width / kLogical_Width;
    const float sy = viewport_.Height / kLogical_Height;
    return {(px - viewport_.X) / sx, (py_up - viewport_.Y) / sy};
}

Vec2 Letterbox::Logical_To_Window(Vec2 logical_point) const {
    const float sx = viewport_.Width / kLogical_Width;
    const float sy = viewport_.Height / kLogical_Height;
    const float px = viewport_.X + logical_point.x * sx;
    const float py_up = viewport_.Y + logical_point.y * sy;
    return {px * window_w_ / drawable_w_, (drawable_h_ - py_up) * window_h_ / drawable_h_};
}

}  // namespace eng
