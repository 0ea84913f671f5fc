// Rect and the logical screen: the axis-aligned screen-space rectangle every widget is laid out as.
#pragma once

#include "engine/platform/Logical_Screen.h"
#include "engine/scene/Transform_Math.h"

namespace eng {

struct Rect {
    Vec2 Min{0.0f};  // bottom-left corner
    Vec2 Max{0.0f};  // top-right corner

    // Edges included, so a point on the border of a full-screen rect still hits it.
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
    Vec2 Size() const { return Max - Min; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    // The point at `normalized` (0..1 per axis) inside the rect.
    Vec2 Point_At(Vec2 normalized) const { return Min + normalized * Size(); }

    // The whole logical screen.
    static Rect Screen() { return {Vec2(0.0f), Vec2(kScreen_Width, kScreen_Height)}; }
};

}  // namespace eng
