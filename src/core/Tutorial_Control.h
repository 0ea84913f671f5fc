// Tutorial_Control: shows and hides the hint overlays of the first levels and of the store menu.
#pragma once

#include "engine/scene/Component.h"

namespace neon {

class Tutorial_Control : public eng::Component {
    ENG_COMPONENT(Tutorial_Control)
public:
    // A level has started (its hints may show).
    void Level_Start();
    // A pointer went down during play (hints hide).
    void Tapped_On_Start_Screen();
    // A crafting stage began, or a tool of it was picked up.
    void Paint_Mode();
    void Frame_Mode();
    void Plugin_Mode();
    void Painter_Selected();
    void Plugin_Selected();
};

}  // namespace neon
