// Level_Part_Indicator_Control: one step of the home screen's level path — done, current (with progress) or to come.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Picture;
}

namespace neon {

class Level_Part_Indicator_Control : public eng::Component {
    ENG_COMPONENT(Level_Part_Indicator_Control)
public:
    eng::Ref<eng::Picture> Background, Progress_Bar, Food_Icon;

    // 0: current (white, progress bar shown, scale 1.25); 1: to come (white, bar hidden, 0.9);
    // -1: done (Settings.Icon_BG_Completed, bar hidden, 0.9); any other status changes nothing.
    void Set_Status(int status);
    // Shows `picture`'s sprite in Food_Icon.
    void Set_Food_Icon(const eng::Picture& picture);
    // The bar's fill runs from 0.1 at p = 0 to 0.9 at p = 1 (p clamped to 0..1).
    void Set_Progress(float p);
};

}  // namespace neon
