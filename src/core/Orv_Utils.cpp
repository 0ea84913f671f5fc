/*
 * Finds tagged objects by a recursive walk that appends to one shared vector, and rotates vectors
 * with the standard rotation matrix.
 */
#include "core/Orv_Utils.h"

#include <cmath>

namespace neon {

namespace {
void Collect(const eng::Scene_Object& parent, const std::string& tag, std::vector<eng::Scene_Object*>& out) {
    for (size_t i = 0; i < parent.Child_Count(); ++i) {
        eng::Scene_Object* child = parent.Child(i);
        if (child->Tag == tag)
            out.push_back(child);
        // Descends whether or not the child matched, so matches may nest.
        Collect(*child, tag, out);
    }
}
}  // namespace

std::vector<eng::Scene_Object*> Orv_Utils::FindObjectsWithTag(const eng::Scene_Object& parent,
                                                              const std::string& tag) {
    std::vector<eng::Scene_Object*> out;
    Collect(parent, tag, out);
    return out;
}

eng::Vec2 Orv_Utils::Rotate(eng::Vec2 v, float delta) {
    // Degrees become radians in double; narrowing to float waits until the result. For example,
    // (1, 0) by 90 gives about (0, 1).
    const double r = static_cast<double>(delta) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

eng::Vec3 Orv_Utils::Rotate_Z(eng::Vec3 v, float delta) {
    const eng::Vec2 xy = Rotate({v.x, v.y}, delta);
    return {xy.x, xy.y, v.z};
}

}  // namespace neon
