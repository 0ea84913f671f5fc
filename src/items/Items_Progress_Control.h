// Items_Progress_Control: the home screen's strip of upcoming items, each with a bar of how near its level is.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Items_Progress_Control : public eng::Component {
    ENG_COMPONENT(Items_Progress_Control)
public:
    int Item_Count = 4;
    eng::Ref<eng::Scene_Object> Item_Progress_Prefab;  // holds an Item_Progress_Element

    // Rebuilds the strip: one element per upcoming item of the active unlock list.
    void Prepare_View();
    // The strip rebuilds itself each time it comes into view (the home screen opens).
    void Update() override;

    // The bar's share for an item unlocking at `unlock_level` while the player is at
    // `current_level`: 0.1 far away, 0.9 at its level.
    static float Ratio(int current_level, int unlock_level);

private:
    uint64_t last_frame_ = 0;  // the last frame the strip was in view
    bool shown_before_ = false;
};

}  // namespace neon
