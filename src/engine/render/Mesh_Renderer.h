// Mesh_Renderer: shows its Shared_Mesh, unskinned, at its object's world transform.
#pragma once

#include "engine/render/Renderer_Component.h"

namespace eng {

class Mesh_Renderer final : public Renderer_Component {
    ENG_COMPONENT(Mesh_Renderer)
public:
    // The mesh's bounds carried into world space (the box around the transformed corners).
    eng::Bounds World_Bounds() const;
};

}  // namespace eng
