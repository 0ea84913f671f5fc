// Frame_Part: one part of a frame, loose at its starting place or fixed at its place on the frame.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform_Math.h"

namespace neon {

// Positions are local to the part's parent.
class Frame_Part : public eng::Component {
    ENG_COMPONENT(Frame_Part)
public:
    eng::Vec3 Org_Position{0.0f};    // where the part starts; recorded on wake
    eng::Vec3 Fixed_Position{0.0f};  // where the part sits when fixed
    bool Fixed = false;

    // Records the starting place.
    void Awake() override;
    // Loose again, at the starting place.
    void Init_Frame_Part();
    // In place on the frame.
    void Fix_Frame_Part();
};

}  // namespace neon
