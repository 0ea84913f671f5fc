/*
 * Works out the rects a picture is drawn in, from the widget's screen rect. Filled_Rect cuts it
 * along one axis and Drawn_Rect fits a sprite's ratio into it; neither takes the other into
 * account.
 */
#include "engine/ui/Picture.h"

#include <algorithm>

#include "engine/scene/Field_Traits.h"

namespace eng {

void Picture::Describe(Field_List<Picture>& f) {
    f.Include_Base<Widget>();
    f("Sprite", &Picture::Sprite);
    f("Color", &Picture::Color);
    f("Fill_Amount", &Picture::Fill_Amount);
    f("Fill_Method", &Picture::Fill_Method);
    f("Preserve_Aspect", &Picture::Preserve_Aspect);
}
ENG_REGISTER_COMPONENT(Picture);

void Picture::Set_Fill_Amount(float amount) { Fill_Amount = std::clamp(amount, 0.0f, 1.0f); }

Rect Picture::Filled_Rect() const {
    Rect r = Screen_Rect();
    // Fill_Amount is a public field that can be set past Set_Fill_Amount, so it is clamped here
    // too.
    const float fill = std::clamp(Fill_Amount, 0.0f, 1.0f);
    const int axis = Fill_Method == e_Fill_Method::Vertical ? 1 : 0;
    r.Max[axis] = r.Min[axis] + (r.Max[axis] - r.Min[axis]) * fill;
    return r;
}

Rect Picture::Drawn_Rect(float sprite_aspect) const {
    Rect r = Screen_Rect();
    const Vec2 size = r.Size();
    if (!Preserve_Aspect || sprite_aspect <= 0.0f || size.x <= 0.0f || size.y <= 0.0f)
        return r;
    Vec2 fit = size;
    // A rect wider than the sprite keeps its height: 400 x 100 with ratio 1 gives 100 x 100.
    if (size.x / size.y > sprite_aspect)
        fit.x = size.y * sprite_aspect;
    else
        fit.y = size.x / sprite_aspect;
    const Vec2 c = r.Center();
    return {c - fit * 0.5f, c + fit * 0.5f};
}

}  // namespace eng
