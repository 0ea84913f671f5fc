// Settings: the scene-wide record of tube materials, colours, guide radius, completion ratios and coin range.
#pragma once

#include "engine/scene/Component.h"

namespace neon {

class Settings : public eng::Component {
    ENG_COMPONENT(Settings)
};

}  // namespace neon
