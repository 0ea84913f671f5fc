// Conventions of the engine's space: left-handed, Euler degrees in [0, 360) applied z, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Rotation from Euler angles in degrees: z first, then x, then y (each about the fixed parent axes),
// so q = Ry * Rx * Rz. A positive z angle turns +x towards +y.
Quat Quat_From_Euler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), such that Quat_From_Euler gives `q` back.
Vec3 Euler_From_Quat(const Quat& q);
// `angle` wrapped into [0, 360).
float Wrap_Degrees(float angle);
// Signed shortest turn from `from` to `to`, in (-180, 180].
float Delta_Degrees(float from, float to);

}  // namespace eng

namespace eng {
// A half-line from `Origin` along the unit vector `Direction`.
struct Ray {
    Vec3 Origin{0.0f};
    Vec3 Direction{0.0f, 0.0f, 1.0f};
    Vec3 Point_At(float distance) const { return Origin + Direction * distance; }
};
}  // namespace eng
