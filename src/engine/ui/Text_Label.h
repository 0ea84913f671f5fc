// Text_Label: a widget that shows one text in a colour and size, aligned within its rect.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {

// Text is laid out and drawn by the renderer; the label is its model. Like any widget it can
// be hit by touches (Raycast_Target).
class Text_Label : public Widget {
    ENG_COMPONENT(Text_Label)
public:
    enum class e_Alignment { Left = 0, Center = 1, Right = 2 };

    std::string Text;
    float Font_Size = 48.0f;                      // glyph height in logical screen pixels
    Vec4 Color{1.0f};                             // RGBA, 0..1
    e_Alignment Alignment = e_Alignment::Center;  // horizontal; lines are centred vertically
};

}  // namespace eng
