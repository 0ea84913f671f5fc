// Primitive_Mesh: the built-in meshes that scene files can name ("Cube", "Quad", "Cylinder", "Sphere").
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace eng {

// A new mesh named `name`: "Cube" (1 x 1 x 1, centred, 24 vertices so each face has its own
// normals and UVs), "Quad" (1 x 1 in the x-y plane, centred, facing -z towards a default camera),
// "Cylinder" (diameter 1 and height 1 along y, centred, capped, 24 sides, so tools such as
// heaters and spray cans can be built from it) or "Sphere" (diameter 1, centred). Null for any
// other name.
std::shared_ptr<Mesh> Make_Primitive_Mesh(std::string_view name);
// Whether `name` is one of the built-in meshes.
bool Is_Primitive_Mesh_Name(std::string_view name);

}  // namespace eng
