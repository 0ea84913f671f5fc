// Picture: a widget that shows a named sprite tinted by a colour, optionally drawn only in part (a fill).
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {

class Picture : public Widget {
    ENG_COMPONENT(Picture)
public:
    enum class e_Fill_Method { Horizontal = 0, Vertical = 1 };  // left to right, bottom to top

    std::string Sprite;        // sprite name in content; empty draws a flat rect of Color
    Vec4 Color{1.0f};          // RGBA, 0..1
    float Fill_Amount = 1.0f;  // share drawn, 0..1 (values outside are clamped when used)
    e_Fill_Method Fill_Method = e_Fill_Method::Horizontal;
    // Draw the sprite at its own aspect ratio, centred in the rect, instead of stretched.
    bool Preserve_Aspect = false;

    // Sets Fill_Amount clamped to 0..1.
    void Set_Fill_Amount(float amount);
    // The part of the screen rect that is drawn after the fill (UVs shrink by the same share).
    Rect Filled_Rect() const;
    // The rect the sprite is drawn in, given its width / height ratio (the renderer knows it):
    // with Preserve_Aspect, the largest rect of that ratio centred in the screen rect.
    Rect Drawn_Rect(float sprite_aspect) const;
};

}  // namespace eng
