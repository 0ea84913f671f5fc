// Level_Group_Control: the home screen's level display — the icon of the level to play and the path around it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Picture;
}

namespace neon {

class Level_Part_Indicator_Control;

class Level_Group_Control : public eng::Component {
    ENG_COMPONENT(Level_Group_Control)
public:
    eng::Ref<eng::Picture> Level_Icon;
    // The previous, the current and the next level, in this order (optional).
    std::vector<eng::Ref<Level_Part_Indicator_Control>> Level_Parts;

    // Level_Icon takes the picture of the current level's scene (kept as it is when there is none);
    // the path marks the level before as done, the current one as current and the next as to come.
    void Update_Group_Display();
    // The first of Game_Control.Level_Icons whose object is named `scene_name` exactly, or null.
    const eng::Picture* Find_Level_Icon(const std::string& scene_name) const;
};

}  // namespace neon
