/*
 * Checks the camera's projections against hand-derived points, against each other and against the
 * GL matrices, and then the choice of the main camera. The fixture builds an engine on a headless
 * platform, and each camera sits on a new object in it. Expected pixels refer to the 1080 by 1920
 * logical screen, whose centre is (540, 960). Float results are compared within tolerances, which
 * are wider for pixels than for unit lengths.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"

namespace eng {
namespace {

void Expect_Vec_Near(const Vec3& a, const Vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct Camera_Fixture : ::testing::Test {
    Headless_Platform platform;
    Engine engine{platform};

    // The engine owns the object and the component; the returned reference is only borrowed.
    // Angles are in degrees.
    Camera& Make_Camera(Vec3 position, Vec3 euler, std::string name = "Camera") {
        Scene_Object& o = engine.Create_Object(std::move(name));
        o.Set_Local_Position(position);
        o.Set_Local_Euler_Angles(euler);
        return o.Add_Component<Camera>();
    }
};

TEST_F(Camera_Fixture, A_Point_Straight_Ahead_Maps_To_The_Screen_Centre_At_Its_Distance) {
    Camera& cam = Make_Camera({1, 2, -10}, {0, 0, 0});
    // The depth is 5 - (-10) = 15, measured along the view axis.
    Expect_Vec_Near(cam.World_To_Screen({1, 2, 5}), {540, 960, 15}, 1e-3f);
    // Turned a quarter about y, the camera looks along +x.
    Camera& side = Make_Camera({0, 0, 0}, {0, 90, 0});
    Expect_Vec_Near(side.World_To_Screen({7, 0, 0}), {540, 960, 7}, 1e-3f);
}

TEST_F(Camera_Fixture, World_X_Goes_Right_And_Y_Up_With_The_Field_Of_View_At_The_Edges) {
    Camera& cam = Make_Camera({0, 0, 0}, {0, 0, 0});
    // The default field of view is 60 degrees, so at depth 10 the top edge lies 10 * tan(30°),
    // about 5.77 units, above the axis, and the side edge 5.77 * 1080 / 1920, about 3.25, beside
    // it.
    const float half_height = 10.0f * std::tan(glm::radians(30.0f));
    const float half_width = half_height * 1080.0f / 1920.0f;
    Expect_Vec_Near(cam.World_To_Screen({half_width, 0, 10}), {1080, 960, 10}, 1e-2f);
    Expect_Vec_Near(cam.World_To_Screen({0, half_height, 10}), {540, 1920, 10}, 1e-2f);
    Expect_Vec_Near(cam.World_To_Screen({-half_width, -half_height, 10}), {0, 0, 10}, 1e-2f);
    // A narrower view makes the same point land further from the centre.
    cam.Field_Of_View = 30;
    // The tangent falls from 0.577 to 0.268, which puts the point at about 2.15 times the half
    // height: y is near 3029.
    EXPECT_GT(cam.World_To_Screen({0, half_height, 10}).y, 1920.0f);
    // Behind the camera the depth is negative.
    EXPECT_LT(cam.World_To_Screen({0, 0, -3}).z, 0.0f);
    // On the camera's own plane the result stays finite.
    const Vec3 s = cam.World_To_Screen({1, 1, 0});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST_F(Camera_Fixture, Screen_And_World_Round_Trip_For_A_Moved_And_Turned_Camera) {
    Camera& cam = Make_Camera({3, -2, -15}, {10, 20, 30});
    cam.Field_Of_View = 45;
    const Vec3 world_points[] = {{0, 0, 0}, {3, 1, 2}, {-4, 5, 10}, {1, -1, -3}};
    for (const Vec3& p : world_points) {
        const Vec3 s = cam.World_To_Screen(p);
        // Guards the test's own data: each point has to lie in front of the camera for the round
        // trip to mean what the test says.
        ASSERT_GT(s.z, 0.0f);
        Expect_Vec_Near(cam.Screen_To_World(s), p, 1e-3f);
        // The overload taking a separate depth has to agree with the one taking it as z.
        Expect_Vec_Near(cam.Screen_To_World(Vec2(s), s.z), p, 1e-3f);
    }
    // The opposite direction, starting from pixels; two of the points are corners of the screen.
    const Vec3 screen_points[] = {{0, 0, 1}, {540, 960, 20}, {1080, 1920, 5}, {200, 1500, 0.5f}};
    for (const Vec3& s : screen_points)
        Expect_Vec_Near(cam.World_To_Screen(cam.Screen_To_World(s)), s, 2e-3f);
}

TEST_F(Camera_Fixture, A_Ray_Through_A_Projected_Point_Passes_Through_It_From_The_Near_Plane) {
    Camera& cam = Make_Camera({-1, 4, -8}, {350, 15, 5});
    const Vec3 targets[] = {{0, 0, 0}, {2, 3, 4}, {-3, 6, 1}};
    for (const Vec3& p : targets) {
        const Vec3 s = cam.World_To_Screen(p);
        const Ray ray = cam.Screen_Point_To_Ray(Vec2(s));
        EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
        // Distance along the ray to the foot of the perpendicular from p. If the ray passes
        // through p, that foot is p itself.
        const float along = glm::dot(p - ray.Origin, ray.Direction);
        EXPECT_GT(along, 0.0f);
        Expect_Vec_Near(ray.Point_At(along), p, 1e-3f);
        // The origin is compared by depth along the view axis, not by its distance from the
        // camera, which is greater away from the screen centre.
        EXPECT_NEAR(cam.World_To_Screen(ray.Origin).z, cam.Near, 1e-4f);
    }
}

TEST_F(Camera_Fixture, Projection_Times_View_Agrees_With_World_To_Screen_In_Gl_Conventions) {
    Camera& cam = Make_Camera({2, 1, -6}, {5, 30, 12});
    const Mat4 clip_from_world = cam.Projection_Matrix() * cam.View_Matrix();
    const Vec3 points[] = {{0, 0, 0}, {1, 2, 3}, {-2, 0.5f, -1}};
    for (const Vec3& p : points) {
        const Vec4 clip = clip_from_world * Vec4(p, 1);
        const Vec3 s = cam.World_To_Screen(p);
        EXPECT_NEAR(clip.w, s.z, 1e-3f);  // GL's w is the distance in front of the camera
        // Dividing by w gives -1..1, which is then scaled to pixels just as World_To_Screen does
        // it.
        EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 1080.0f, s.x, 1e-2f);
        EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 1920.0f, s.y, 1e-2f);
    }
    // The near and far planes map to GL's depth -1 and +1.
    auto ndc_z = [&](float depth) {
        // An off-centre pixel is used on purpose: GL depth depends only on the distance along the
        // axis, so any pixel must give the same result.
        const Vec4 clip = clip_from_world * Vec4(cam.Screen_To_World({300, 700, depth}), 1);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(ndc_z(cam.Near), -1.0f, 1e-3f);
    EXPECT_NEAR(ndc_z(cam.Far), 1.0f, 1e-2f);
}

TEST_F(Camera_Fixture, Main_Prefers_An_Enabled_Camera_On_An_Active_Object_Tagged_MainCamera) {
    EXPECT_EQ(Camera::Main(engine), nullptr);
    Camera& plain = Make_Camera({}, {}, "Plain");
    EXPECT_EQ(Camera::Main(engine), &plain);  // no tagged camera: the first one

    Camera& hidden = Make_Camera({}, {}, "Hidden");
    hidden.Object().Tag = "MainCamera";
    hidden.Object().Set_Active(false);
    Camera& off = Make_Camera({}, {}, "Off");
    off.Object().Tag = "MainCamera";
    off.Set_Enabled(false);
    // Neither tagged camera qualifies, one for its inactive object and one for being disabled, so
    // the second pass returns the untagged one.
    EXPECT_EQ(Camera::Main(engine), &plain);

    Scene_Object& rig = engine.Create_Object("Rig");
    Camera& main = engine.Create_Object("Main", &rig).Add_Component<Camera>();
    main.Object().Tag = "MainCamera";
    // The tagged camera sits on a child of Rig, so the search has to go below the root objects.
    EXPECT_EQ(Camera::Main(engine), &main);

    hidden.Object().Set_Active(true);
    EXPECT_EQ(Camera::Main(engine), &hidden);  // the first in scene order wins
    plain.Object().Set_Active(false);
    hidden.Object().Set_Active(false);
    main.Object().Set_Active(false);
    EXPECT_EQ(Camera::Main(engine), nullptr);  // the tagged one is disabled, the others inactive
}

}  // namespace
}  // namespace eng
