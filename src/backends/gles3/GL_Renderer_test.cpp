#include "backends/gles3/GL_Renderer.h"

#include <stb_image.h>

#include <cstdio>
#include <functional>

#include "backends/sdl2/Desktop_Test_Fixture.h"
#include "engine/fx/Particle_System.h"
#include "engine/render/Glow_Effect.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/render/Primitive_Mesh.h"
#include "engine/services/Test_Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Canvas_Group.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text_Label.h"

namespace eng::testing {
namespace {

std::shared_ptr<Material> Glass(Color color, bool vertex_colors = true) {
    auto m = std::make_shared<Material>("glass");
    m->Color = color;
    m->Use_Vertex_Colors = vertex_colors;
    return m;
}

using GL_Renderer_Test = Desktop_Test;

TEST_F(GL_Renderer_Test, Draws_Tube_And_Translucent_Guide_Where_The_Camera_Projects_Them) {
    Engine& e = Get_Engine();
    const Camera& camera = Add_Camera(e);
    // The tube in front, a thin translucent guide lower down, behind it.
    Test_Tube tube = Add_Tube(e, 6.0f, 0.3f, 4, Glass(Color(1.0f)), Color32(255, 60, 40));
    auto guide_material = Glass(Color(0.6f, 0.9f, 1.0f, 0.4f), false);
    guide_material->Transparent = true;
    Test_Tube guide = Add_Tube(e, 6.0f, 0.08f, 4, guide_material, Color32(255, 255, 255), 2.0f);
    guide.Root->Set_Local_Position({0.0f, -2.0f, 2.0f});

    const Frame_Image& img = Run_And_Capture(2);
    ASSERT_EQ(img.Width, 540);
    ASSERT_EQ(img.Height, 960);
    const auto background = img.At_Logical({40.0f, 1880.0f});
    for (float x : {-2.5f, 0.0f, 2.5f}) {
        const auto on_tube = img.At_Logical(Vec2(camera.World_To_Screen({x, 0.0f, 0.0f})));
        EXPECT_GT(on_tube.x, 120) << "the red vertex colour shows along the tube at x=" << x;
        EXPECT_GT(on_tube.x, on_tube.z + 60);
        const auto on_guide = img.At_Logical(Vec2(camera.World_To_Screen({x, -2.0f, 2.0f})));
        EXPECT_GT(Brightness(on_guide), Brightness(background) + 40) << "guide at x=" << x;
        EXPECT_GT(on_guide.z, on_guide.x) << "the guide keeps its own bluish colour";
    }
    // Beyond the tube's end and between tube and guide: only the workshop background.
    EXPECT_EQ(img.At_Logical(Vec2(camera.World_To_Screen({3.6f, 0.0f, 0.0f}))), background);
    EXPECT_EQ(img.At_Logical(Vec2(camera.World_To_Screen({0.0f, -1.0f, 0.0f}))), background);
    (void)tube;
}

TEST_F(GL_Renderer_Test, Bending_A_Bone_Moves_The_Skinned_Tube_On_Screen) {
    Engine& e = Get_Engine();
    const Camera& camera = Add_Camera(e);
    Test_Tube tube = Add_Tube(e, 6.0f, 0.3f, 4, Glass(Color(1.0f)));
    const Vec2 tip_before = Vec2(camera.World_To_Screen({2.8f, 0.0f, 0.0f}));
    // Bone 2 sits at x = 1; turning it swings everything beyond about that point.
    const Vec2 tip_raised = Vec2(camera.World_To_Screen(
        {1.0f + 1.8f * std::cos(glm::radians(60.0f)), 1.8f * std::sin(glm::radians(60.0f)), 0.0f}));
    const int before = Brightness(Run_And_Capture().At_Logical(tip_before));
    // Turn the last bone 60 degrees about z: the last segment swings up.
    tube.Bones[2]->Set_Local_Euler_Angles({0.0f, 0.0f, 60.0f});
    const Frame_Image& after = Run_And_Capture();
    EXPECT_GT(before, 300);
    EXPECT_LT(Brightness(after.At_Logical(tip_before)), 100) << "the old tip is empty now";
    EXPECT_GT(Brightness(after.At_Logical(tip_raised)), 300) << "the segment follows its bone";
}

TEST_F(GL_Renderer_Test, Glow_View_Brightens_The_Pixels_Around_A_Lit_Tube) {
    Engine& e = Get_Engine();
    const Camera& camera = Add_Camera(e);
    auto neon = Glass(Color(0.2f, 0.2f, 0.2f, 1.0f));
    neon->Emission_Color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    neon->Enable_Keyword(kEmission_Keyword);
    Add_Tube(e, 6.0f, 0.2f, 4, neon, Color32(255, 40, 200));
    Scene_Object& glow_camera = e.Create_Object("Glow_Camera");
    glow_camera.Add_Component<Glow_Effect>();
    glow_camera.Set_Active(false);
    Scene_Object& lights = e.Create_Object("Lights");
    lights.Add_Component<Light>();

    const Vec2 centre = Vec2(camera.World_To_Screen({0.0f, 0.0f, 0.0f}));
    const Vec2 beside = Vec2(camera.World_To_Screen({0.0f, 0.55f, 0.0f}));  // above the tube, off it
    const Frame_Image plain = Run_And_Capture();
    EXPECT_FALSE(presenter->Renderer().Glow_Was_On());

    glow_camera.Set_Active(true);
    lights.Set_Active(false);
    const Frame_Image& glowing = Run_And_Capture();
    EXPECT_TRUE(presenter->Renderer().Glow_Was_On());
    const Vec4 halo_off = plain.Mean_Around(beside, 12.0f), halo_on = glowing.Mean_Around(beside, 12.0f);
    EXPECT_GT(halo_on.x, halo_off.x + 25) << "the magenta light spreads beside the tube";
    EXPECT_GT(halo_on.z, halo_off.z + 15);
    // The tube itself stays lit by its emission with the room lights off.
    EXPECT_GT(glowing.At_Logical(centre).x, 200);
}

// A still scene is drawn once and then shown again from its kept picture; every kind of change to
// what is drawn must show on the very next frame, whether or not the change bumps a version.
TEST_F(GL_Renderer_Test, A_Still_Scene_Is_Drawn_Once_And_Every_Change_Shows_On_The_Next_Frame) {
    Engine& e = Get_Engine();
    Camera& camera = Add_Camera(e);
    auto glass = Glass(Color(1.0f));
    Test_Tube tube = Add_Tube(e, 6.0f, 0.3f, 4, glass, Color32(200, 200, 200));
    Scene_Object& lights = e.Create_Object("Lights");
    Light& light = lights.Add_Component<Light>();
    Scene_Object& canvas = e.Create_Object("Canvas");
    canvas.Add_Component<Canvas>();
    auto& badge = e.Create_Object("Badge", &canvas).Add_Component<Picture>();
    badge.Set_Fixed({0.1f, 0.9f}, {100.0f, 100.0f});
    badge.Color = Color(0.0f, 0.0f, 1.0f, 1.0f);
    const Vec2 on_tube = Vec2(camera.World_To_Screen({-1.5f, 0.0f, 0.0f}));
    const Vec2 on_badge{108.0f, 1728.0f};
    GL_Renderer& renderer = presenter->Renderer();

    Run_And_Capture();
    EXPECT_TRUE(renderer.Scene_Was_Drawn());
    const Frame_Image first = Run_And_Capture();
    EXPECT_FALSE(renderer.Scene_Was_Drawn()) << "nothing changed: the kept picture is shown";
    EXPECT_GT(Brightness(first.At_Logical(on_tube)), 200);

    // Each change, and where it must show: the pixel there differs from the picture before.
    struct Change {
        const char* What;
        std::function<void()> Make;
        Vec2 Where;
        bool Scene;  // whether the scene must be drawn again for it
    };
    const std::vector<Change> changes = {
        {"a material's colour (a field, no version)", [&] { glass->Color = Color(0.1f, 1.0f, 0.1f, 1.0f); },
         on_tube, true},
        {"the mesh's vertex colours",
         [&] {
             tube.Renderer->Shared_Mesh->Set_Colors(
                 std::vector<Color32>(tube.Renderer->Shared_Mesh->Vertex_Count(), Color32(255, 0, 0)));
         },
         on_tube, true},
        {"a bone's turn",
         [&] {
             tube.Bones[2]->Set_Local_Euler_Angles({0.0f, 0.0f, 60.0f});
         },
         Vec2(camera.World_To_Screen({2.8f, 0.0f, 0.0f})), true},
        {"the light", [&] { light.Intensity = 0.1f; }, on_tube, true},
        {"the camera",
         [&] {
             camera.Object().Set_Local_Position({0.0f, 1.0f, -10.0f});
         },
         on_tube, true},
        {"a widget only", [&] { badge.Color = Color(1.0f, 1.0f, 0.0f, 1.0f); }, on_badge, false},
    };
    Frame_Image before = first;
    for (const Change& c : changes) {
        c.Make();
        const Frame_Image after = Run_And_Capture();
        EXPECT_EQ(renderer.Scene_Was_Drawn(), c.Scene) << c.What;
        EXPECT_NE(after.At_Logical(c.Where), before.At_Logical(c.Where)) << c.What << " shows at once";
        const Frame_Image again = Run_And_Capture();
        EXPECT_FALSE(renderer.Scene_Was_Drawn()) << "after " << c.What << " the scene is still again";
        EXPECT_EQ(again.Rgba, after.Rgba) << "the kept picture is the one drawn, after " << c.What;
        before = again;
    }
    // Writing the same colours again is no change.
    tube.Renderer->Shared_Mesh->Set_Colors(tube.Renderer->Shared_Mesh->Colors());
    Run_And_Capture();
    EXPECT_FALSE(renderer.Scene_Was_Drawn());
}

// For a window that keeps its picture (a browser's canvas), a frame that would give it the same
// picture draws nothing, and one whose widgets alone changed draws only where they did; either way
// the window then holds, pixel for pixel, what a whole frame draws. Any change to the scene or the
// halo, and any captured frame, draws the whole window. (The engine's tick draws without swapping,
// so the window's buffer here keeps what the frames before drew, as a canvas does.)
TEST_F(GL_Renderer_Test, A_Window_That_Keeps_Its_Picture_Is_Drawn_Only_Where_It_Changed) {
    Engine& e = Get_Engine();
    Camera& camera = Add_Camera(e);
    auto neon = Glass(Color(0.8f, 0.8f, 0.8f, 1.0f));
    neon->Emission_Color = Color(1.0f, 0.3f, 0.6f, 1.0f);
    neon->Enable_Keyword(kEmission_Keyword);
    Add_Tube(e, 6.0f, 0.3f, 4, neon, Color32(200, 200, 200));
    e.Create_Object("Lights").Add_Component<Light>();
    Scene_Object& canvas = e.Create_Object("Canvas");
    canvas.Add_Component<Canvas>();
    auto& badge = e.Create_Object("Badge", &canvas).Add_Component<Picture>();
    badge.Set_Fixed({0.1f, 0.9f}, {100.0f, 100.0f});
    badge.Color = Color(0.0f, 0.0f, 1.0f, 1.0f);
    // A hand that moves over the glowing tube, as the tutorial's does.
    auto& hand = e.Create_Object("Hand", &canvas).Add_Component<Picture>();
    hand.Set_Fixed({0.4f, 0.5f}, {120.0f, 160.0f});
    hand.Color = Color(1.0f, 0.9f, 0.7f, 0.8f);
    auto& label = e.Create_Object("Label", &canvas).Add_Component<Text_Label>();
    label.Set_Fixed({0.5f, 0.3f}, {600.0f, 120.0f});
    label.Text = "COINS 10";
    label.Font_Size = 80.0f;
    GL_Renderer& renderer = presenter->Renderer();
    renderer.Set_Force_Glow(true);
    const Pixel_Rect viewport = Platform().Screen_Map().Viewport();
    auto window = [&] {
        std::vector<uint8_t> rgba(static_cast<size_t>(viewport.Width) * viewport.Height * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(viewport.X, viewport.Y, viewport.Width, viewport.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        return rgba;
    };
    // What a whole frame draws of the scene as it stands now, leaving the setting as it was.
    auto whole = [&] {
        renderer.Set_Window_Keeps_Picture(false);
        e.Tick(1.0f / 60.0f);
        EXPECT_TRUE(renderer.Window_Was_Drawn() && !renderer.Window_Was_Partly_Drawn());
        renderer.Set_Window_Keeps_Picture(true);
        return window();
    };

    e.Tick(1.0f / 60.0f);
    e.Tick(1.0f / 60.0f);
    EXPECT_TRUE(renderer.Window_Was_Drawn())
        << "off by default: a window that swaps buffers is drawn every frame";
    std::vector<uint8_t> expected = whole();
    e.Tick(1.0f / 60.0f);
    EXPECT_FALSE(renderer.Window_Was_Drawn()) << "nothing changed";
    EXPECT_TRUE(window() == expected) << "the window holds the last picture";

    struct Change {
        const char* What;
        std::function<void()> Make;
        bool Partly;  // drawn only where widgets changed
    };
    const Change changes[] = {
        {"the hand moved over the glow",
         [&] {
             hand.Set_Fixed({0.45f, 0.52f}, {120.0f, 160.0f});
         },
         true},
        {"the hand moved again",
         [&] {
             hand.Set_Fixed({0.5f, 0.55f}, {120.0f, 160.0f});
         },
         true},
        {"a widget's colour", [&] { badge.Color = Color(1.0f, 1.0f, 0.0f, 1.0f); }, true},
        {"a label's text, as long", [&] { label.Text = "COINS 25"; }, true},
        {"a label's text, longer", [&] { label.Text = "COINS 1250"; }, false},
        {"a widget hidden", [&] { badge.Object().Set_Active(false); }, false},
        {"the camera",
         [&] {
             camera.Object().Set_Local_Position({0.0f, 1.0f, -10.0f});
         },
         false},
        {"the glow view off", [&] { renderer.Set_Force_Glow(false); }, false},
        {"the hand moved without glow",
         [&] {
             hand.Set_Fixed({0.4f, 0.5f}, {120.0f, 160.0f});
         },
         true},
    };
    for (const Change& c : changes) {
        c.Make();
        e.Tick(1.0f / 60.0f);
        EXPECT_TRUE(renderer.Window_Was_Drawn()) << c.What << " is drawn at once";
        EXPECT_EQ(renderer.Window_Was_Partly_Drawn(), c.Partly) << c.What;
        const std::vector<uint8_t> drawn = window();
        e.Tick(1.0f / 60.0f);
        EXPECT_FALSE(renderer.Window_Was_Drawn()) << "and then stands still: " << c.What;
        EXPECT_TRUE(drawn == whole()) << "the window holds what a whole frame draws after " << c.What;
    }
    // A captured frame is drawn whole.
    presenter->Capture_Next_Frame();
    e.Tick(1.0f / 60.0f);
    EXPECT_TRUE(renderer.Window_Was_Drawn() && !renderer.Window_Was_Partly_Drawn());
    renderer.Set_Window_Keeps_Picture(false);
}

// A scene that changes in part (the heater moved along the glowing tube, the glass recoloured,
// sparks) is drawn again only there in its kept picture, and in a window that keeps its picture
// only there and as far around as the halo spreads the change: either way the window shows what a
// frame drawn from nothing shows.
TEST_F(GL_Renderer_Test, A_Scene_Changed_In_Part_Is_Drawn_Again_Only_There_As_If_Drawn_Whole) {
    Engine& e = Get_Engine();
    Camera& camera = Add_Camera(e);
    auto neon = Glass(Color(0.8f, 0.8f, 0.8f, 1.0f));
    neon->Emission_Color = Color(1.0f, 0.3f, 0.6f, 1.0f);
    neon->Enable_Keyword(kEmission_Keyword);
    Test_Tube tube = Add_Tube(e, 6.0f, 0.3f, 4, neon, Color32(200, 200, 200));
    Mesh& glass = *tube.Renderer->Shared_Mesh;
    // The heater: a plain mesh in front of the tube, which it partly hides.
    Scene_Object& heater = e.Create_Object("Heater");
    heater.Set_Local_Position({-2.0f, 0.2f, -0.6f});
    heater.Set_Local_Scale({0.6f, 0.9f, 0.6f});
    auto& body = heater.Add_Component<Mesh_Renderer>();
    body.Shared_Mesh = Make_Primitive_Mesh("Cube");
    body.Shared_Material = Glass(Color(0.3f, 0.5f, 0.9f, 1.0f), false);
    Test_Tube spare =
        Add_Tube(e, 1.5f, 0.2f, 2, Glass(Color(0.9f, 0.9f, 0.2f, 1.0f), false), Color32(255, 255, 255), 0.5f);
    spare.Root->Set_Local_Position({1.5f, -1.5f, 0.5f});
    auto& sparks = heater.Add_Component<Particle_System>();
    sparks.Stop();
    sparks.Start_Speed = 1.0f;
    sparks.Lifetime = 0.3f;
    e.Create_Object("Lights").Add_Component<Light>();
    Scene_Object& canvas = e.Create_Object("Canvas");
    canvas.Add_Component<Canvas>();
    auto& hand = e.Create_Object("Hand", &canvas).Add_Component<Picture>();
    hand.Set_Fixed({0.3f, 0.5f}, {120.0f, 160.0f});
    hand.Color = Color(1.0f, 0.9f, 0.7f, 0.8f);
    GL_Renderer& renderer = presenter->Renderer();
    renderer.Set_Force_Glow(true);
    const Pixel_Rect viewport = Platform().Screen_Map().Viewport();
    auto window = [&] {
        std::vector<uint8_t> rgba(static_cast<size_t>(viewport.Width) * viewport.Height * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(viewport.X, viewport.Y, viewport.Width, viewport.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        return rgba;
    };
    auto paint = [&](size_t from, size_t to, Color32 color) {
        std::vector<Color32> colors = glass.Colors();
        for (size_t i = from; i < to && i < colors.size(); ++i) colors[i] = color;
        glass.Set_Colors(std::move(colors));
    };

    struct Change {
        const char* What;
        std::function<void()> Make;
        bool Part;  // drawn again only where it changed
        bool Halo;  // the halo made again: the light it is made from changed
    };
    const Change changes[] = {
        {"the glass recoloured under the heater", [&] { paint(0, 64, Color32(255, 120, 0)); }, true, true},
        {"the heater moved along the tube, over the glow",
         [&] {
             heater.Set_Local_Position({-1.2f, 0.2f, -0.6f});
         },
         true, true},
        {"the heater and the hand moved",
         [&] {
             heater.Set_Local_Position({-0.6f, 0.2f, -0.6f});
             hand.Set_Fixed({0.35f, 0.52f}, {120.0f, 160.0f});
         },
         true, true},
        {"a mesh away from the glow hidden", [&] { spare.Root->Set_Active(false); }, true, false},
        {"a mesh away from the glow shown again", [&] { spare.Root->Set_Active(true); }, true, false},
        {"sparks flew", [&] { sparks.Burst(4); }, true, true},
        {"the sparks moved on", [] {}, true, true},
        {"the whole tube recoloured", [&] { paint(0, glass.Vertex_Count(), Color32(90, 200, 255)); }, true,
         true},
        {"the camera moved",
         [&] {
             camera.Object().Set_Local_Position({0.3f, 0.0f, -10.0f});
         },
         false, true},
    };
    for (const bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "a window that keeps its picture" : "a window drawn whole every frame");
        renderer.Set_Window_Keeps_Picture(keeps);
        camera.Object().Set_Local_Position({0.0f, 0.0f, -10.0f});
        heater.Set_Local_Position({-2.0f, 0.2f, -0.6f});
        // Long enough for the sparks of the round before to be gone.
        for (int i = 0; i < 30; ++i) e.Tick(1.0f / 60.0f);
        for (const Change& c : changes) {
            c.Make();
            e.Tick(1.0f / 60.0f);
            EXPECT_TRUE(renderer.Scene_Was_Drawn()) << c.What;
            EXPECT_EQ(renderer.Scene_Was_Partly_Drawn(), c.Part) << c.What;
            EXPECT_EQ(renderer.Window_Was_Partly_Drawn(), keeps && c.Part) << c.What;
            EXPECT_EQ(renderer.Halo_Was_Made(), c.Halo) << c.What;
            const std::vector<uint8_t> drawn = window();
            // The same scene, drawn from nothing.
            renderer.Draw_Next_Frame_Whole();
            renderer.Render(e);
            EXPECT_TRUE(renderer.Scene_Was_Drawn() && !renderer.Scene_Was_Partly_Drawn());
            EXPECT_TRUE(renderer.Halo_Was_Made() && !renderer.Window_Was_Partly_Drawn());
            EXPECT_TRUE(drawn == window()) << "the window shows what a whole frame draws after " << c.What;
        }
    }
    renderer.Set_Window_Keeps_Picture(false);
}

// Once part of a changing scene has stood still for a while it is drawn once into a layer, and each
// frame that changes only the rest starts from a copy of it, depth included: the picture is the one
// a whole draw makes, and a change to the settled part shows at once.
TEST_F(GL_Renderer_Test, A_Changing_Scene_Is_Drawn_Over_Its_Settled_Part_As_If_Drawn_Whole) {
    Engine& e = Get_Engine();
    const Camera& camera = Add_Camera(e);
    // A still blue bar upright in front of a tube whose colours change on every frame.
    Test_Tube bar = Add_Tube(e, 6.0f, 0.4f, 2, Glass(Color(1.0f)), Color32(40, 40, 255), -1.0f);
    bar.Root->Set_Local_Euler_Angles({0.0f, 0.0f, 90.0f});
    Test_Tube tube = Add_Tube(e, 6.0f, 0.3f, 4, Glass(Color(1.0f)), Color32(255, 0, 0));
    Mesh& glass = *tube.Renderer->Shared_Mesh;
    auto paint = [&](uint8_t green) {
        glass.Set_Colors(std::vector<Color32>(glass.Vertex_Count(), Color32(255, green, 0)));
    };
    GL_Renderer& renderer = presenter->Renderer();

    int layers = 0;
    for (int i = 0; i < 40; ++i) {
        paint(i % 2 ? 0 : 90);
        Run_And_Capture();
        EXPECT_TRUE(renderer.Scene_Was_Drawn());
        layers += renderer.Layer_Was_Drawn();
    }
    EXPECT_EQ(layers, 1) << "the bar, once settled, is drawn into the layer once";
    paint(90);
    const Frame_Image over_layer = Run_And_Capture();
    EXPECT_TRUE(renderer.Scene_Was_Drawn());
    EXPECT_FALSE(renderer.Layer_Was_Drawn());
    // The layer's depth hides the tube where it passes behind the bar; beside the bar it shows.
    const auto crossing = over_layer.At_Logical(Vec2(camera.World_To_Screen({0.0f, 0.0f, -1.0f})));
    EXPECT_GT(crossing.z, crossing.x + 60);
    const auto beside = over_layer.At_Logical(Vec2(camera.World_To_Screen({-2.0f, 0.0f, 0.0f})));
    EXPECT_GT(beside.x, beside.z + 60);

    // The same scene drawn whole gives the same picture.
    renderer.Set_Layer_Enabled(false);
    paint(0);
    Run_And_Capture();
    paint(90);
    EXPECT_EQ(Run_And_Capture().Rgba, over_layer.Rgba);
    renderer.Set_Layer_Enabled(true);

    // Moving the settled bar shows on the next frame (the layer that held it is stale).
    for (int i = 0; i < 35; ++i) {
        paint(i % 2 ? 0 : 90);
        Run_And_Capture();
    }
    const Vec2 moved_to = Vec2(camera.World_To_Screen({2.0f, 0.0f, -1.0f}));
    EXPECT_GT(Run_And_Capture().At_Logical(moved_to).x, 200) << "the red tube, before the bar moves there";
    bar.Root->Set_Local_Position({2.0f, 0.0f, -1.0f});
    const auto now = Run_And_Capture().At_Logical(moved_to);
    EXPECT_GT(now.z, now.x + 60) << "the bar shows where it moved at once";
}

// The glow view's halo is made again only when the scene or the halo's width changes; its strength
// The halo surrounds the whole of a glowing mesh whose own bounds were never worked out: the part
// of the picture it can brighten is found from the mesh's vertices.
TEST_F(GL_Renderer_Test, The_Halo_Surrounds_A_Glowing_Mesh_Whose_Bounds_Are_Stale) {
    Engine& e = Get_Engine();
    const Camera& camera = Add_Camera(e);
    auto neon = Glass(Color(0.2f, 0.2f, 0.2f, 1.0f), false);
    neon->Emission_Color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    neon->Enable_Keyword(kEmission_Keyword);
    Scene_Object& bar = e.Create_Object("Bar");
    bar.Set_Local_Scale({7.0f, 0.3f, 1.0f});
    auto& r = bar.Add_Component<Mesh_Renderer>();
    r.Shared_Mesh = Make_Primitive_Mesh("Quad");
    r.Shared_Mesh->Set_Bounds({});  // a point at its centre
    r.Shared_Material = neon;
    e.Create_Object("Glow_Camera").Add_Component<Glow_Effect>();
    const Frame_Image& img = Run_And_Capture();
    ASSERT_TRUE(presenter->Renderer().Glow_Was_On());
    const Vec4 wall = img.Mean_Around({540.0f, 1800.0f}, 12.0f);
    for (const float x : {-3.0f, 0.0f, 3.0f}) {
        const Vec4 beside = img.Mean_Around(Vec2(camera.World_To_Screen({x, 0.35f, 0.0f})), 6.0f);
        EXPECT_GT(beside.x, wall.x + 20) << "the halo above the bar at x " << x;
    }
}

// alone changes the picture without a new blur.
TEST_F(GL_Renderer_Test, The_Halo_Is_Kept_While_The_Scene_Stands_Still) {
    Engine& e = Get_Engine();
    const Camera& camera = Add_Camera(e);
    auto neon = Glass(Color(0.2f, 0.2f, 0.2f, 1.0f));
    neon->Emission_Color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    neon->Enable_Keyword(kEmission_Keyword);
    Add_Tube(e, 6.0f, 0.2f, 4, neon, Color32(255, 40, 200));
    Glow_Effect& glow = e.Create_Object("Glow_Camera").Add_Component<Glow_Effect>();
    const Vec2 beside = Vec2(camera.World_To_Screen({0.0f, 0.55f, 0.0f}));
    GL_Renderer& renderer = presenter->Renderer();

    Run_And_Capture();
    EXPECT_TRUE(renderer.Halo_Was_Made());
    const Frame_Image still = Run_And_Capture();
    EXPECT_TRUE(renderer.Glow_Was_On());
    EXPECT_FALSE(renderer.Halo_Was_Made());
    EXPECT_FALSE(renderer.Scene_Was_Drawn());

    glow.Intensity *= 0.5f;
    const Frame_Image weaker = Run_And_Capture();
    EXPECT_FALSE(renderer.Halo_Was_Made()) << "the same halo, added more weakly";
    EXPECT_LT(Brightness(weaker.At_Logical(beside)), Brightness(still.At_Logical(beside)) - 20);
    glow.Radius *= 2.0f;
    const Frame_Image wide = Run_And_Capture();
    EXPECT_TRUE(renderer.Halo_Was_Made()) << "a wider halo is blurred again";
    // Switched off and on again over a scene that did not change: the kept halo is still right.
    glow.Object().Set_Active(false);
    Run_And_Capture();
    EXPECT_FALSE(renderer.Glow_Was_On());
    glow.Object().Set_Active(true);
    const Frame_Image back = Run_And_Capture();
    EXPECT_FALSE(renderer.Halo_Was_Made());
    EXPECT_TRUE(renderer.Glow_Was_On());
    EXPECT_EQ(back.Rgba, wide.Rgba);
}

TEST_F(GL_Renderer_Test, Particles_Show_As_Soft_Discs_And_Vanish_When_They_Expire) {
    Engine& e = Get_Engine();
    const Camera& camera = Add_Camera(e);
    Scene_Object& sparks = e.Create_Object("Sparks");
    sparks.Set_Local_Position({1.0f, 1.0f, 0.0f});
    auto& ps = sparks.Add_Component<Particle_System>();
    ps.Stop();  // it woke playing; only the burst below is wanted
    ps.Start_Speed = 0.0f;
    ps.Start_Size = 1.0f;
    ps.Lifetime = 0.5f;
    ps.Start_Color = Color(1.0f, 0.5f, 0.0f, 1.0f);
    ps.Burst(5);
    const Vec2 at = Vec2(camera.World_To_Screen({1.0f, 1.0f, 0.0f}));
    const Vec2 rim = Vec2(camera.World_To_Screen({1.0f, 1.48f, 0.0f}));
    const Frame_Image first = Run_And_Capture();
    EXPECT_GT(first.At_Logical(at).x, 200);
    EXPECT_GT(first.At_Logical(at).x, first.At_Logical(at).z + 120) << "the start colour";
    EXPECT_LT(Brightness(first.At_Logical(rim)), Brightness(first.At_Logical(at)) / 2)
        << "soft towards the edge";
    const Frame_Image& later = Run_And_Capture(40);
    EXPECT_EQ(ps.Particle_Count(), 0);
    EXPECT_EQ(later.At_Logical(at), later.At_Logical({40.0f, 1880.0f}));
}

TEST_F(GL_Renderer_Test, Widgets_Draw_In_Order_With_Group_Alpha_Fill_And_Text) {
    Engine& e = Get_Engine();
    Scene_Object& canvas = e.Create_Object("Canvas");
    canvas.Add_Component<Canvas>();
    Scene_Object& back = e.Create_Object("Back", &canvas);
    auto& back_pic = back.Add_Component<Picture>();
    back_pic.Set_Fixed({0.5f, 0.5f}, {600.0f, 400.0f});
    back_pic.Color = Color(0.0f, 0.0f, 1.0f, 1.0f);
    Scene_Object& bar = e.Create_Object("Bar", &canvas);
    auto& bar_pic = bar.Add_Component<Picture>();
    bar_pic.Set_Fixed({0.5f, 0.5f}, {400.0f, 100.0f});
    bar_pic.Color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    bar_pic.Fill_Amount = 0.5f;
    Scene_Object& faded = e.Create_Object("Faded", &canvas);
    faded.Add_Component<Canvas_Group>().Alpha = 0.5f;
    auto& faded_pic = faded.Add_Component<Picture>();
    faded_pic.Set_Fixed({0.5f, 0.2f}, {200.0f, 200.0f});
    faded_pic.Color = Color(1.0f);
    Scene_Object& label = e.Create_Object("Label", &canvas);
    auto& text = label.Add_Component<Text_Label>();
    text.Set_Fixed({0.5f, 0.8f}, {800.0f, 200.0f});
    text.Text = "MMMMMMMM";
    text.Font_Size = 120.0f;
    text.Color = Color(0.0f, 1.0f, 0.0f, 1.0f);

    const Frame_Image& img = Run_And_Capture();
    const auto left_half = img.At_Logical({540.0f - 150.0f, 960.0f});
    const auto right_half = img.At_Logical({540.0f + 150.0f, 960.0f});
    EXPECT_GT(left_half.x, 200);  // the filled half of the bar, on top of the blue panel
    EXPECT_LT(left_half.z, 40);
    EXPECT_GT(right_half.z, 200);  // unfilled: the panel shows through
    EXPECT_LT(right_half.x, 40);
    const auto half_white = img.At_Logical({540.0f, 0.2f * 1920.0f});
    EXPECT_NEAR(half_white.x, 135, 25);  // half of white over the dark background
    // Text: green strokes somewhere across the label's middle line.
    int green = 0;
    for (float x = 200; x < 880; x += 4) green += img.At_Logical({x, 0.8f * 1920.0f}).y > 200;
    EXPECT_GT(green, 20);
}

// A sprite first drawn once the screen is up is sent with its mipmap levels: drawn small (a few
// texels of its cell per pixel) it shows the colour it shows drawn large.
TEST_F(GL_Renderer_Test, A_Sprite_Painted_Late_Shows_The_Same_Drawn_Small_And_Large) {
    Engine& e = Get_Engine();
    Scene_Object& canvas = e.Create_Object("Canvas");
    canvas.Add_Component<Canvas>();
    Run_And_Capture();
    for (const auto& [x, size] : {std::pair{0.3f, 480.0f}, std::pair{0.8f, 24.0f}}) {
        auto& panel = e.Create_Object("Panel", &canvas).Add_Component<Picture>();
        panel.Sprite = "button_panel";
        panel.Set_Fixed({x, 0.5f}, {size, size});
    }
    const Frame_Image& img = Run_And_Capture();
    const auto large = img.At_Logical({0.3f * 1080.0f, 960.0f});
    const auto small = img.At_Logical({0.8f * 1080.0f, 960.0f});
    const auto wall = img.At_Logical({540.0f, 200.0f});
    EXPECT_GT(Brightness(large), Brightness(wall) + 60) << "the panel shows";
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(small[k], large[k], 24) << "channel " << k;
}

TEST_F(GL_Renderer_Test, A_Screen_Dimmer_Darkens_The_Scene_And_The_Widgets_Below_It_Only) {
    Engine& e = Get_Engine();
    const Camera& camera = Add_Camera(e);
    Add_Tube(e, 6.0f, 0.3f, 4, Glass(Color(1.0f)), Color32(255, 60, 40));
    Scene_Object& canvas = e.Create_Object("Canvas");
    canvas.Add_Component<Canvas>();
    const auto panel = [&](const char* name, Vec2 at, Color color) -> Picture& {
        auto& p = e.Create_Object(name, &canvas).Add_Component<Picture>();
        p.Set_Fixed(at, {300.0f, 300.0f});
        p.Color = color;
        return p;
    };
    panel("Below", {0.3f, 0.85f}, Color(0.9f, 0.2f, 0.1f, 1.0f));
    Picture& dimmer = panel("Dimmer", {0.5f, 0.5f}, Color(0.0f));
    dimmer.Set_Fixed({0.5f, 0.5f}, {kScreen_Width, kScreen_Height});
    panel("Above", {0.7f, 0.85f}, Color(0.1f, 0.8f, 0.3f, 1.0f));
    const Vec2 spots[] = {Vec2(camera.World_To_Screen({0.0f, 0.0f, 0.0f})),  // the tube
                          {40.0f, 1880.0f},                                  // the wall
                          {0.3f * kScreen_Width, 0.85f * kScreen_Height},    // the panel below
                          {0.7f * kScreen_Width, 0.85f * kScreen_Height}};   // the panel above
    const Frame_Image& undimmed = Run_And_Capture(2);
    std::vector<glm::ivec3> clear;
    for (Vec2 at : spots) clear.push_back(glm::ivec3(undimmed.At_Logical(at)));

    // A black dimmer is laid over the picture as it is copied; a grey one is drawn as a widget.
    // Either way everything below it, scene and widgets, blends with it, and what is above does not.
    for (const Color& shade : {Color(0.0f, 0.0f, 0.0f, 0.35f), Color(0.5f, 0.5f, 0.5f, 0.6f)}) {
        SCOPED_TRACE(shade.x);
        dimmer.Color = shade;
        const Frame_Image& dimmed = Run_And_Capture();
        for (int i = 0; i < 4; ++i) {
            const glm::ivec3 got(dimmed.At_Logical(spots[i]));
            for (int c = 0; c < 3; ++c) {
                const float want = i == 3 ? static_cast<float>(clear[i][c])
                                          : clear[i][c] * (1.0f - shade.w) + 255.0f * shade[c] * shade.w;
                EXPECT_NEAR(got[c], want, 2.0f) << "spot " << i << " channel " << c;
            }
        }
    }
}

TEST_F(GL_Renderer_Test, Text_And_Pictures_Turn_And_Scale_With_Their_Widgets) {
    Engine& e = Get_Engine();
    Scene_Object& canvas = e.Create_Object("Canvas");
    canvas.Add_Component<Canvas>();
    // A long green word and a red bar across the middle of the screen, both upright at first.
    Scene_Object& word = e.Create_Object("Word", &canvas);
    auto& text = word.Add_Component<Text_Label>();
    text.Set_Fixed({0.5f, 0.5f}, {900.0f, 160.0f});
    text.Text = "MMMMMMMM";
    text.Font_Size = 120.0f;
    text.Color = Color(0.0f, 1.0f, 0.0f, 1.0f);
    Scene_Object& bar = e.Create_Object("Bar", &canvas);
    auto& pic = bar.Add_Component<Picture>();
    pic.Set_Fixed({0.5f, 0.25f}, {700.0f, 60.0f});
    pic.Color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    // Green pixels along a line through the word's centre (540, 960), and red ones through the bar's.
    auto count = [](const Frame_Image& img, Vec2 centre, Vec2 step, int channel) {
        int n = 0;
        for (int i = -40; i <= 40; ++i)
            n += img.At_Logical(centre + step * static_cast<float>(i))[channel] > 180;
        return n;
    };
    const Vec2 across{8.0f, 0.0f}, up{0.0f, 8.0f};
    const Vec2 word_centre{540.0f, 960.0f}, bar_centre{540.0f, 480.0f};
    const Frame_Image upright = Run_And_Capture();
    EXPECT_GT(count(upright, word_centre, across, 1), 15);
    EXPECT_LT(count(upright, word_centre, up, 1), 12);
    EXPECT_GT(count(upright, bar_centre, across, 0), 60);

    word.Set_Local_Euler_Angles({0.0f, 0.0f, 90.0f});
    bar.Set_Local_Euler_Angles({0.0f, 0.0f, 90.0f});
    const Frame_Image turned = Run_And_Capture();
    EXPECT_GT(count(turned, word_centre, up, 1), 15) << "the word stands upright along the screen";
    EXPECT_LT(count(turned, word_centre, across, 1), 12);
    EXPECT_GT(count(turned, bar_centre, up, 0), 60);
    EXPECT_LT(count(turned, bar_centre, across, 0), 10);

    // Scaled to nothing, the word draws nothing (its glyphs used to stay at full size).
    word.Set_Local_Euler_Angles({0.0f, 0.0f, 0.0f});
    word.Set_Local_Scale({0.0f, 0.0f, 1.0f});
    const Frame_Image& gone = Run_And_Capture();
    int green = 0;
    for (size_t i = 0; i < gone.Rgba.size(); i += 4) green += gone.Rgba[i + 1] > 180 && gone.Rgba[i] < 100;
    EXPECT_EQ(green, 0);
}

TEST_F(GL_Renderer_Test, Screenshot_Is_A_Png_Of_The_Logical_Screen) {
    Engine& e = Get_Engine();
    Scene_Object& canvas = e.Create_Object("Canvas");
    canvas.Add_Component<Canvas>();
    auto& pic = e.Create_Object("Corner", &canvas).Add_Component<Picture>();
    pic.Set_Fixed({0.0f, 1.0f}, {200.0f, 200.0f}, {100.0f, -100.0f});  // top-left corner
    pic.Color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    const Frame_Image& img = Run_And_Capture();
    const Temp_Folder folder{"shot"};
    const std::string path = (folder / "shot.png").string();
    std::string error;
    ASSERT_TRUE(img.Save_Png(path, error)) << error;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_GT(data[(10 * w + 10) * 4 + 0], 200) << "the first row of the file is the top of the screen";
    EXPECT_LT(data[((h - 10) * w + 10) * 4 + 0], 60);
    stbi_image_free(data);
    EXPECT_FALSE(img.Save_Png("/nonexistent-dir/x.png", error));
}

}  // namespace
}  // namespace eng::testing
