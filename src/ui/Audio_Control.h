// Audio_Control: one audio player per game sound.
#pragma once

#include "engine/scene/Component.h"

namespace neon {

// Registered in Orv at start-up; its operations arrive with the presentation work.
class Audio_Control : public eng::Component {
    ENG_COMPONENT(Audio_Control)
};

}  // namespace neon
