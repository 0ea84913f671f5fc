// The game's own glass tube in a real window: heat shows on screen where the glass was heated.
#include "backends/sdl2/Desktop_Test_Fixture.h"
#include "core/Orv.h"
#include "core/Settings.h"
#include "engine/physics/Physics_World.h"
#include "tube/ProceduralCylinder.h"

namespace eng::testing {
namespace {

class Desktop_Tube_Test : public Desktop_Test {
protected:
    // The test points neon::Orv::Settings at a component of the engine, and the base TearDown
    // destroys that engine. Clearing comes first, while the component still exists.
    void TearDown() override {
        neon::Orv::Clear();
        Desktop_Test::TearDown();
    }
};

TEST_F(Desktop_Tube_Test, Heating_A_Bone_Turns_That_Part_Of_The_Tube_Hot_On_Screen) {
    Engine& e = Get_Engine();
    e.Extension<Physics_World>();
    auto& settings = e.Create_Object("Main").Add_Component<neon::Settings>();
    settings.Default_Vertex_Color = {180, 200, 255, 255};
    settings.Hot_Vertex_Color = {255, 120, 20, 255};
    settings.Overheat_Vertex_Color = {255, 0, 0, 255};
    auto glass = std::make_shared<Material>("Tube");
    glass->Use_Vertex_Colors = true;
    settings.Tube_Material = glass;
    settings.Guide_Tube_Material = std::make_shared<Material>("Guide");
    neon::Orv::Settings = &settings;
    const Camera& camera = Add_Camera(e);

    auto& object = e.Create_Object("Tube");
    object.Set_Local_Position({0.0f, -1.0f, 0.0f});  // it stands on its +y axis, 3 units tall
    object.Add_Component<Skinned_Mesh_Renderer>();
    auto& tube = object.Add_Component<neon::ProceduralCylinder>();
    tube.Bone_Count = 10;
    tube.radius = 0.25f;
    tube.Rebuild();
    tube.Assign_Default_Shader();
    tube.Cool_Bones();

    // Finds the screen point at the middle of a bone's stretch of glass: bone 2 lies 2.5 bone
    // lengths up the object's y axis, taken to world space and then through the camera.
    auto on_screen = [&](int bone) {
        const float mid = (bone + 0.5f) * tube.Bone_Length();
        return Vec2(camera.World_To_Screen(object.Transform_Point({0.0f, mid, 0.0f})));
    };
    // A copy, because Run_And_Capture returns a reference to the renderer's picture, which the
    // second capture may replace.
    const Frame_Image cold = Run_And_Capture();
    for (int i = 0; i < 3; ++i) tube.Heat_Bone(tube.Get_Bone_By_Index(2));
    const Frame_Image& hot = Run_And_Capture();

    const auto before = cold.At_Logical(on_screen(2)), after = hot.At_Logical(on_screen(2));
    EXPECT_GT(before.z, before.x) << "cold glass in its bluish default colour";
    // The hot colour has red 255 against blue 20, so a margin of 80 leaves room for what lighting
    // does to it.
    EXPECT_GT(after.x, after.z + 80) << "heated glass turns orange";
    // Exact equality holds only if nothing but the heat differs between the two frames.
    EXPECT_EQ(hot.At_Logical(on_screen(8)), cold.At_Logical(on_screen(8)))
        << "far from the heat nothing changes";
}

}  // namespace
}  // namespace eng::testing
