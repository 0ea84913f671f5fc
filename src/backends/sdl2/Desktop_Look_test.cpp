// What a player sees in a real window: a lit sign glows in its paint colour, and every tool rests inside
// the window from the smallest phone size to the largest.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/Level_Bot.h"
#include "backends/sdl2/Desktop_Game_Fixture.h"
#include "core/Game_Control.h"
#include "crafting/Player_Control.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"
#include "items/Upgrade_Button.h"
#include "ui/Camera_Control.h"
#include "ui/Rotator.h"

namespace eng::testing {
namespace {

// Hue in degrees (0..360) and saturation (0..1) of a pixel.
struct Hue_Sat {
    float Hue = 0, Sat = 0, Max = 0;
};
Hue_Sat Of(Vec3 c) {
    const float mx = std::max({c.x, c.y, c.z}), mn = std::min({c.x, c.y, c.z});
    Hue_Sat h;
    h.Max = mx;
    h.Sat = mx > 0 ? (mx - mn) / mx : 0;
    if (mx - mn < 1e-4f)
        return h;
    float hue = mx == c.x   ? (c.y - c.z) / (mx - mn)
                : mx == c.y ? 2 + (c.z - c.x) / (mx - mn)
                            : 4 + (c.x - c.y) / (mx - mn);
    h.Hue = std::fmod(hue * 60.0f + 360.0f, 360.0f);
    return h;
}
float Hue_Distance(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

class Desktop_Look_Test : public Desktop_Game_Test {
protected:
    // The share of points on either side of the tube's axis, `radii` tube radii plus `extra` logical
    // pixels away from it (by default just outside the tube, within the halo's reach), whose pixel is
    // bright, saturated and of the paint's hue.
    float Glow_Share_Around(const Frame_Image& img, const neon::ProceduralCylinder& tube, float paint_hue,
                            float radii = 1.0f, float extra = 22.0f) {
        const Camera& camera = *Camera::Main(app->Get_Engine());
        const Vec3 a = camera.World_To_Screen(tube.Get_Bone_Position(0));
        const Vec3 b = camera.World_To_Screen(tube.Get_Bone_Position(0) + Vec3(tube.radius, 0, 0));
        const float radius_px = std::fabs(b.x - a.x);
        int points = 0, glowing = 0;
        for (int i = 0; i + 1 < tube.Bone_Count; ++i) {
            const Vec2 p0(camera.World_To_Screen(tube.Get_Bone_Position(i)));
            const Vec2 p1(camera.World_To_Screen(tube.Get_Bone_Position(i + 1)));
            if (glm::length(p1 - p0) < 1.0f)
                continue;
            const Vec2 along = glm::normalize(p1 - p0), across(-along.y, along.x);
            for (float t = 0.25f; t < 1.0f; t += 0.25f)
                for (float side : {-1.0f, 1.0f}) {
                    const Vec2 q = p0 + (p1 - p0) * t + across * side * (radius_px * radii + extra);
                    const Hue_Sat h = Of(Vec3(img.At_Logical(q)) / 255.0f);
                    ++points;
                    glowing += h.Max > 0.45f && h.Sat > 0.5f && Hue_Distance(h.Hue, paint_hue) < 30.0f;
                }
        }
        return points ? static_cast<float>(glowing) / points : 0.0f;
    }
};

TEST_F(Desktop_Look_Test, A_Sign_The_Bot_Lights_Glows_In_Its_Paint_Colour_Around_The_Tube) {
    use_bot_input = true;
    Boot(/*auto_bend=*/1, /*level=*/4);
    ASSERT_FALSE(HasFatalFailure());
    Frame_Image unlit, lit;
    float paint_hue = -1;
    neon::ProceduralCylinder* tube = nullptr;
    int glow_frames = 0;
    float before = -1, after = -1, core = -1;
    auto frame = [&] {
        neon::Player_Control* player = neon::Orv::Player_Control;
        const bool glowing = neon::Orv::Camera_Control && neon::Orv::Camera_Control->Glow_Camera &&
                             neon::Orv::Camera_Control->Glow_Camera->Active_Self();
        // Painted but not yet plugged in: the sign is dark.
        const bool take_unlit =
            unlit.Empty() && player && player->Game_Mode == neon::Player_Control::e_Game_Mode::Plugin;
        glow_frames = glowing ? glow_frames + 1 : 0;
        const bool take_lit = lit.Empty() && tube && glow_frames == 30;  // the pattern has had half a second
        if (take_unlit || take_lit)
            game_presenter->Capture_Next_Frame();
        game_presenter->Frame(1.0f / 60.0f);
        // Measured at once: later the camera moves on to the auction.
        if (take_unlit) {
            unlit = game_presenter->Renderer().Captured();
            tube = player->Pipe_Controls.front()->Get_Component<neon::ProceduralCylinder>();
            const auto& colors = tube->Get_Component<Skinned_Mesh_Renderer>()->Shared_Mesh->Colors();
            const Color32 c = colors[colors.size() / 2];
            paint_hue = Of(Vec3(c.r, c.g, c.b) / 255.0f).Hue;
            before = Glow_Share_Around(unlit, *tube, paint_hue);
        }
        if (take_lit) {
            lit = game_presenter->Renderer().Captured();
            after = Glow_Share_Around(lit, *tube, paint_hue);
            // Halfway between the tube's axis and its edge: the glass itself.
            core = Glow_Share_Around(lit, *tube, paint_hue, 0.5f, 0.0f);
        }
    };
    neon::Level_Bot::Options options;
    const auto reports = neon::Level_Bot::Play(*app, *bot_input, frame, 1.0f / 60.0f, 1, options);
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].Result, neon::Level_Bot::e_Result::Completed) << reports[0].Line;
    ASSERT_FALSE(unlit.Empty()) << "the bot reached the plug stage";
    ASSERT_FALSE(lit.Empty()) << "the glow view came on when the sign was plugged in";
    ASSERT_NE(tube, nullptr);
    if (const char* dir = std::getenv("NEON_TEST_SHOTS")) {
        std::string error;
        unlit.Save_Png(std::string(dir) + "/sign_unlit.png", error);
        lit.Save_Png(std::string(dir) + "/sign_lit.png", error);
    }
    EXPECT_LT(before, 0.1f) << "no halo around the painted tube before it is plugged in";
    EXPECT_GT(after, 0.6f) << "a halo in the paint's hue (" << paint_hue << " degrees) around the lit tube";
    EXPECT_GT(core, 0.8f)
        << "the lit glass itself glows in the paint's hue, not washed out to white or lavender";
}

// Every tool of the workbench (each heater, painter and plug, owned or not, and the socket) lies in
// the picture with all of its model, and the picture lies in the window, at both ends of the phone sizes.
TEST_F(Desktop_Look_Test, Every_Tool_Rests_Inside_The_Window_From_360x640_To_1440x2560) {
    Boot(/*auto_bend=*/1, /*level=*/0);
    ASSERT_FALSE(HasFatalFailure());
    Frames_Then_Capture(60);
    for (const auto& [width, height] : {std::pair{360, 640}, std::pair{1440, 2560}}) {
        ASSERT_TRUE(Resize_Window(width, height));
        const Pixel_Rect v = Platform().Screen_Map().Viewport();
        EXPECT_TRUE(v.X >= 0 && v.Y >= 0 && v.X + v.Width <= width && v.Y + v.Height <= height);
        neon::Game_Control& game = *neon::Orv::Game_Control;
        int tools = 0;
        for (Scene_Object* root :
             {game.Heaters_Root.Get(), game.Painters_Root.Get(), game.Plugins_Root.Get()}) {
            ASSERT_NE(root, nullptr);
            for (size_t c = 0; c < root->Child_Count(); ++c) {
                Scene_Object& tool = *root->Child(c);
                // The plus spot and the badge belong to the shop's view of the bench, not to play.
                if (tool.Get_Components_In_Children<Mesh_Renderer>(true).empty() ||
                    tool.Get_Component<neon::Upgrade_Button>() || tool.Get_Component<neon::Rotator>())
                    continue;
                ++tools;
                const Window_Box box = Models_In_Window(tool, true);
                EXPECT_TRUE(box.Inside(width, height))
                    << tool.Name() << " at " << width << "x" << height << " covers window pixels ("
                    << box.Lo.x << ", " << box.Lo.y << ") to (" << box.Hi.x << ", " << box.Hi.y << ")";
            }
        }
        EXPECT_GE(tools, 8) << "heaters, painters, plugs and the socket were all checked";
    }
    ASSERT_TRUE(Resize_Window(540, 960));
}

}  // namespace
}  // namespace eng::testing
