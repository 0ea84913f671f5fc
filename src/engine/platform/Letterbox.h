// Letterbox: fits the logical 1080 x 1920 portrait screen into a window and maps window points onto it.
#pragma once

#include "engine/scene/Transform_Math.h"

namespace eng {

// An integer rectangle in drawable pixels, origin bottom left (as OpenGL's viewport wants it).
struct Pixel_Rect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const Pixel_Rect&) const = default;
};

class Letterbox {
public:
    static constexpr float kLogical_Width = 1080.0f;
    static constexpr float kLogical_Height = 1920.0f;

    // `window_*` is the window's size in the units of mouse and touch events (points);
    // `drawable_*` its size in pixels, larger on a high-DPI screen. Zero sizes are treated as 1.
    void Resize(int window_width, int window_height, int drawable_width, int drawable_height);

    // The largest centred rectangle of the logical aspect ratio inside the drawable area.
    const Pixel_Rect& Viewport() const { return viewport_; }
    // Drawable pixels per logical pixel.
    float Scale() const { return scale_; }
    int Drawable_Width() const { return drawable_w_; }
    int Drawable_Height() const { return drawable_h_; }

    // A window point (origin top left, y down, in points) as a logical point (origin bottom left,
    // y up). Points on the bars map outside 0..1080 x 0..1920; they are not clamped, so a drag
    // that leaves the screen keeps reporting true movement.
    Vec2 Window_To_Logical(Vec2 window_point) const;
    // Inverse of Window_To_Logical (for tests and tools that aim at a logical point).
    Vec2 Logical_To_Window(Vec2 logical_point) const;

private:
    int window_w_ = 1, window_h_ = 1, drawable_w_ = 1, drawable_h_ = 1;
    float scale_ = 1.0f;
    Pixel_Rect viewport_{};
};

}  // namespace eng
