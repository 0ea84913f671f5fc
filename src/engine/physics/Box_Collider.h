// Box_Collider: a box volume oriented by the object's world rotation and sized by its world scale.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class Box_Collider final : public Collider {
    ENG_COMPONENT(Box_Collider)
public:
    Vec3 Size{1.0f};  // full edge lengths in the object's local units

    // A sheared parent transform is approximated by the box along the object's scaled axes.
    World_Shape Compute_World_Shape() const override;
    Shape_Inputs Inputs() const override { return {Center, Size}; }
};

}  // namespace eng
