// Item_Progress_Element: one upcoming item on the home screen's strip — its kind, icon, level and a bar that
// fills up to how close the player is to it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Picture;
class Text_Label;
}  // namespace eng

namespace neon {

class Item_Progress_Element : public eng::Component {
    ENG_COMPONENT(Item_Progress_Element)
public:
    static constexpr float kFill_Speed = 0.6f;  // share of the icon per second

    eng::Ref<eng::Text_Label> Item_Title;
    eng::Ref<eng::Picture> Item_Icon;       // drawn up to its fill amount
    eng::Ref<eng::Picture> Item_Icon_Back;  // the whole icon, dim, behind it
    eng::Ref<eng::Text_Label> Unlock_Level;
    float Org_Ratio = 0.0f;  // the fill the icon grows to

    // The icon empties and then fills up to `ratio` (0..1) at kFill_Speed.
    void Set_Ratio(float ratio);
    void Update() override;
};

}  // namespace neon
