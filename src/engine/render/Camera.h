// Camera: projection between the left-handed world and the logical portrait screen.
#pragma once

#include "engine/platform/Logical_Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform_Math.h"

namespace eng {

class Engine;

// A perspective camera looking along +z of its object, x to the right, y up (left-handed world).
// Its object's scale is ignored. Screen points are logical pixels (see kScreen_Width/Height).
class Camera final : public Component {
    ENG_COMPONENT(Camera)
public:
    // Vertical field of view in degrees (kept within 1..179 by the projection).
    float Field_Of_View = 60.0f;
    // Distances of the clipping planes along the view axis, in world units (the projection keeps
    // Near at least 1e-4 and Far beyond Near).
    float Near = 0.3f;
    float Far = 1000.0f;

    // Width over height of the logical screen (1080 / 1920).
    float Aspect() const { return kScreen_Width / kScreen_Height; }

    // World point to (x, y, z): x and y in logical screen pixels, z the distance in front of the
    // camera along its view axis (negative behind it, where x and y come out mirrored).
    Vec3 World_To_Screen(const Vec3& world) const;
    // Inverse of World_To_Screen: screen x, y and a distance z along the view axis to a world point.
    Vec3 Screen_To_World(const Vec3& screen_with_depth) const;
    Vec3 Screen_To_World(const Vec2& screen, float depth) const {
        return Screen_To_World(Vec3(screen, depth));
    }
    // The ray from the near plane through a screen point, direction of unit length, away from the camera.
    Ray Screen_Point_To_Ray(const Vec2& screen) const;

    // For the renderer, in OpenGL conventions: View_Matrix maps world space to a right-handed view
    // space looking down -z (the engine's view space with z negated; this flip is what turns the
    // left-handed world into GL's convention). Projection_Matrix is the standard GL perspective
    // (clip z in -w..w). Projection_Matrix() * View_Matrix() maps a world point to GL clip space.
    Mat4 View_Matrix() const;
    Mat4 Projection_Matrix() const;
    // World to the engine's own left-handed view space (camera at the origin, looking along +z).
    Mat4 World_To_Camera() const;

    // The first enabled camera on an active object tagged "MainCamera"; else the first enabled
    // camera on an active object; null when there is none.
    static Camera* Main(Engine& engine);

private:
    float Tan_Half_Fov() const;
    float Clamped_Near() const;
    Mat4 Camera_To_World() const;
};

}  // namespace eng
