#include "engine/scene/Transform_Math.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}  // namespace

Quat Quat_From_Euler(const Vec3& d) {
    const Quat qx = glm::angleAxis(d.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(d.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(d.z * kDegToRad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

float Wrap_Degrees(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < 0)
        a += 360.0f;
    if (a >= 360.0f)
        a -= 360.0f;  // fmod of a tiny negative can round up to exactly 360
    return a;
}

float Delta_Degrees(float from, float to) {
    float d = Wrap_Degrees(to - from);
    if (d > 180.0f)
        d -= 360.0f;
    return d;
}

Vec3 Euler_From_Quat(const Quat& q) {
    // R = Ry * Rx * Rz. With R = [r_ij]: r_12 = -sin x; r_02 = cos x sin y; r_22 = cos x cos y;
    // r_10 = cos x sin z; r_11 = cos x cos z.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    // Read x with atan2 of sin x and |cos x| rather than asin: asin loses precision near ±90 degrees.
    const float cx = std::hypot(m[0][1], m[1][1]);
    const float x = std::atan2(-m[2][1], cx);
    float y, z;
    if (cx > 1e-6f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: y and z turn about the same axis, so put the whole turn into y.
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap_Degrees(x * kRadToDeg), Wrap_Degrees(y * kRadToDeg), Wrap_Degrees(z * kRadToDeg)};
}

}  // namespace eng
