// Level_Start_Screen_Control: puts the scene into game view and starts play once a level is ready.
#pragma once

#include "engine/scene/Component.h"

namespace neon {

class Level_Start_Screen_Control : public eng::Component {
    ENG_COMPONENT(Level_Start_Screen_Control)
public:
    // Camera on the game placement at once, the scene in game view, play started, game screen shown.
    void Show();
    void Hide() {}  // the level start has no overlay of its own
};

}  // namespace neon
