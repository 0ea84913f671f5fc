// Frame_Control: a frame for the finished sign, put together part by part with taps in the frame stage.
#pragma once

#include <vector>

#include "crafting/Frame_Part.h"
#include "engine/scene/Ref.h"
#include "items/Store_Item.h"

namespace neon {

// Frames are store items below Frames_Root. The share of fixed parts is the frame stage's progress.
class Frame_Control : public Store_Item {
    ENG_COMPONENT(Frame_Control)
public:
    std::vector<eng::Ref<Frame_Part>> Frame_Parts;  // in the order taps fix them

    // Every part loose again (entering the frame stage).
    void Init_Frame();
    // A tap on the frame: fixes the first loose part (with a click), then reports the progress.
    void On_Pointer_Down();
    // Reports fixed parts / all parts to the level's Player_Control.
    void Update_Progress();
    // Fixed parts / all parts; 0 for a frame without parts.
    float Progress() const;
};

}  // namespace neon
