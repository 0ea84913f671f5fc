// Orv_Utils: small shared helpers (tagged descendants, 2D and z-axis rotation by degrees).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene_Object.h"

namespace neon {

class Orv_Utils {
public:
    // Descendants of `parent` (not `parent` itself) whose tag equals `tag`: depth first, a child
    // before its own descendants, children in order.
    static std::vector<eng::Scene_Object*> FindObjectsWithTag(const eng::Scene_Object& parent,
                                                              const std::string& tag);
    // `v` turned counter-clockwise by `delta` degrees.
    static eng::Vec2 Rotate(eng::Vec2 v, float delta);
    // `v` turned about the z axis by `delta` degrees; z unchanged.
    static eng::Vec3 Rotate_Z(eng::Vec3 v, float delta);
};

}  // namespace neon
