// Touchable: a text element that can receive pointer hits and adds no behaviour of its own.
#pragma once

#include "engine/ui/Text_Label.h"

namespace neon {

class Touchable : public eng::Text_Label {
    ENG_COMPONENT(Touchable)
};

}  // namespace neon
