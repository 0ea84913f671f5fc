// Canvas_Group: fades a UI subtree and lets it block or pass touches and disable its buttons.
#pragma once

#include "engine/scene/Component.h"

namespace eng {

class Scene_Object;

// Affects its own object and everything below it. Only enabled groups count.
class Canvas_Group : public Component {
    ENG_COMPONENT(Canvas_Group)
public:
    float Alpha = 1.0f;  // 0..1, multiplied into every widget below
    // False makes every widget of this subtree transparent to touches (they pass to what is below).
    bool Blocks_Raycasts = true;
    // False keeps the buttons of this subtree from being pressed or clicked.
    bool Interactable = true;

    // Product of the (clamped) alphas of the enabled groups on `object` and its ancestors.
    static float Effective_Alpha(const Scene_Object& object);
    // False if an enabled group on `object` or an ancestor has Blocks_Raycasts off.
    static bool Raycasts_Allowed(const Scene_Object& object);
    // False if an enabled group on `object` or an ancestor has Interactable off.
    static bool Interactable_At(const Scene_Object& object);
};

}  // namespace eng
