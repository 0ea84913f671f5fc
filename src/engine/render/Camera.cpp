/*
 * Projects points between the world, the logical screen and GL clip space, using the pose of the
 * camera's object. The screen methods share one half-angle tangent and the same pixel-to-NDC
 * scaling, which keeps them inverse to each other. The GL matrices are built separately from the
 * same clamped field of view and must change together with them. A static search picks the camera
 * to render with from the scenes.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace eng {

void Camera::Describe(Field_List<Camera>& f) {
    f("Field_Of_View", &Camera::Field_Of_View);
    f("Near", &Camera::Near);
    f("Far", &Camera::Far);
}
ENG_REGISTER_COMPONENT(Camera);

namespace {

// Screen pixels to normalised device coordinates, -1..1 across the screen.
Vec2 To_Ndc(const Vec2& s) { return {s.x / kScreen_Width * 2.0f - 1.0f, s.y / kScreen_Height * 2.0f - 1.0f}; }

// Depth-first, parents before children. An inactive object ends the search of its whole subtree,
// while an untagged one is only passed over and its children are still searched.
Camera* First_Camera(const Scene_Object& o, bool main_only) {
    if (!o.Active_In_Hierarchy())
        return nullptr;
    if (!main_only || o.Tag == "MainCamera")
        for (size_t i = 0; i < o.Component_Count(); ++i)
            if (auto* c = dynamic_cast<Camera*>(&o.Component_At(i)); c && c->Enabled())
                return c;
    for (const auto& child : o.Children())
        if (Camera* c = First_Camera(*child, main_only))
            return c;
    return nullptr;
}

}  // namespace

float Camera::Tan_Half_Fov() const {
    // At 0 degrees the tangent would be 0 and World_To_Screen would divide by it; towards 180 it
    // grows without bound.
    const float fov = glm::clamp(Field_Of_View, 1.0f, 179.0f);
    return std::tan(glm::radians(fov) * 0.5f);
}

// Built from rotation and position alone, so a scaled object does not distort the view.
// World_To_Camera must stay its exact inverse.
Mat4 Camera::Camera_To_World() const {
    const Scene_Object& o = Object();
    Mat4 m = glm::mat4_cast(o.Rotation());
    m[3] = Vec4(o.Position(), 1.0f);
    return m;
}

Mat4 Camera::World_To_Camera() const {
    // The inverse of a rotation and a translation: the transposed rotation after moving back.
    const glm::mat3 r = glm::mat3_cast(Object().Rotation());
    const glm::mat3 rt = glm::transpose(r);
    Mat4 m(rt);
    // Moving back by the position and then turning equals turning first and then moving by -(rt *
    // position), which is what the last column holds.
    m[3] = Vec4(-(rt * Object().Position()), 1.0f);
    return m;
}

Vec3 Camera::World_To_Screen(const Vec3& world) const {
    const Vec3 v = Vec3(World_To_Camera() * Vec4(world, 1.0f));
    // On the camera's own plane the projection is undefined; a tiny depth keeps the result finite.
    float depth = v.z;
    if (std::fabs(depth) < 1e-6f)
        depth = depth < 0.0f ? -1e-6f : 1e-6f;
    const float t = Tan_Half_Fov();
    const float x_ndc = v.x / (depth * t * Aspect());
    const float y_ndc = v.y / (depth * t);
    // Returns the true depth v.z, not the nudged one, so callers can still tell a point on the
    // camera's plane or behind it.
    return {(x_ndc + 1.0f) * 0.5f * kScreen_Width, (y_ndc + 1.0f) * 0.5f * kScreen_Height, v.z};
}

Vec3 Camera::Screen_To_World(const Vec3& s) const {
    const Vec2 ndc = To_Ndc(Vec2(s));
    const float t = Tan_Half_Fov();
    // Undoes the perspective divide by multiplying with the depth; at depth 0 every pixel yields
    // the camera's own position.
    const Vec3 v(ndc.x * t * Aspect() * s.z, ndc.y * t * s.z, s.z);
    return Vec3(Camera_To_World() * Vec4(v, 1.0f));
}

Ray Camera::Screen_Point_To_Ray(const Vec2& s) const {
    const Vec2 ndc = To_Ndc(s);
    const float t = Tan_Half_Fov();
    // The point at depth 1; scaled by the near distance it lies on the near plane.
    const Vec3 at_depth_one(ndc.x * t * Aspect(), ndc.y * t, 1.0f);
    const Mat4 to_world = Camera_To_World();
    Ray r;
    r.Origin = Vec3(to_world * Vec4(at_depth_one * Clamped_Near(), 1.0f));
    // The 3x3 part drops the translation, since a direction must not move with the camera.
    r.Direction = glm::normalize(glm::mat3(to_world) * at_depth_one);
    return r;
}

Mat4 Camera::View_Matrix() const {
    Mat4 flip(1.0f);
    // Negates z after the world-to-camera step: a point 5 units ahead gets z = -5, as GL expects.
    flip[2][2] = -1.0f;
    return flip * World_To_Camera();
}

Mat4 Camera::Projection_Matrix() const {
    const float fov = glm::radians(glm::clamp(Field_Of_View, 1.0f, 179.0f));
    const float near = Clamped_Near();
    // The perspective matrix divides by far minus near, so the two must differ. With Near 0.3 and
    // Far 0.1, far becomes 0.3003.
    return glm::perspectiveRH_NO(fov, Aspect(), near, std::max(Far, near * 1.001f));
}

float Camera::Clamped_Near() const { return std::max(Near, 1e-4f); }

Camera* Camera::Main(Engine& engine) {
    // The tagged pass covers all scenes before the untagged one starts, so a tagged camera in a
    // later scene beats an untagged one in the first.
    for (bool main_only : {true, false})
        for (Scene* scene : engine.Scenes().Scenes())
            for (Scene_Object* root : scene->Root_Objects())
                if (Camera* c = First_Camera(*root, main_only))
                    return c;
    return nullptr;
}

}  // namespace eng
