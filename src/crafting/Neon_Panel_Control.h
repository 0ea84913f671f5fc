// Neon_Panel_Control: the showroom panel on which the finished sign is presented at the auction.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Neon_Panel_Control : public eng::Component {
    ENG_COMPONENT(Neon_Panel_Control)
public:
    eng::Ref<eng::Scene_Object> Panel_Object;   // the panel
    eng::Ref<eng::Scene_Object> Default_Pos;    // marker: the panel's pose out of the auction
    eng::Ref<eng::Scene_Object> Show_Pos;       // marker: the panel's pose at the auction
    eng::Ref<eng::Scene_Object> Neon_Show_Pos;  // node on the panel that receives the sign

    // Panel to its show pose; the level's sign (Pipes_Root, with its light pattern) moves onto
    // Neon_Show_Pos at its origin, unrotated and unscaled. The sign then belongs to the panel.
    void Set_Show_Position();
    // Panel back to its default pose; the sign shown before, if any, is destroyed.
    void Set_Default_Position();
};

}  // namespace neon
