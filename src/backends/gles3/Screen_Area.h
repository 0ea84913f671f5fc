// Screen_Area: the rectangle arithmetic of the renderer's changed-area tracking (an area that
// covers nothing, growing one area by another, and where two overlap).
#pragma once

#include "engine/ui/Rect.h"

namespace eng::Screen_Area {

// An area that covers nothing, to grow.
inline Rect Nothing() { return {Vec2(1e9f), Vec2(-1e9f)}; }

// `r` grown to cover `by` as well; an area that covers nothing leaves `r` as it is.
inline void Grow(Rect& r, const Rect& by) {
    if (by.Min.x > by.Max.x || by.Min.y > by.Max.y)
        return;
    r.Min = glm::min(r.Min, by.Min);
    r.Max = glm::max(r.Max, by.Max);
}

// Where `a` and `b` overlap (covers nothing when they do not).
inline Rect Overlap(const Rect& a, const Rect& b) { return {glm::max(a.Min, b.Min), glm::min(a.Max, b.Max)}; }

}  // namespace eng::Screen_Area
