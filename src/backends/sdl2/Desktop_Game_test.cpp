// The whole game in a real window: start-up through the desktop backend, level 0, what is drawn.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Game_App.h"
#include "backends/sdl2/Desktop_Test_Fixture.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/ui/Text_Label.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Heater_Control.h"
#include "crafting/Player_Control.h"
#include "engine/render/Camera.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"
#include <SDL.h>

namespace eng::testing {
namespace {

class Desktop_Game_Test : public Desktop_Test {
protected:
    // `auto_bend` 0 or 1 wins over the remote setting (-1: the remote setting holds).
    void Boot(int auto_bend = -1) {
        neon::Game_App_Config config;
        config.Auto_Bend = auto_bend;
        config.Content_Root = std::filesystem::path(NEON_SOURCE_DIR) / "content";
        config.Save_Path = ":memory:";
        app = std::make_unique<neon::Game_App>(Platform(), config);
        game_presenter = std::make_unique<Desktop_Presenter>(Platform(), app->Get_Engine());
        std::string error;
        ASSERT_TRUE(game_presenter->Init(error)) << error;
        ASSERT_TRUE(app->Start(error)) << error;
    }
    const Frame_Image& Frames_Then_Capture(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (i == frames - 1)
                game_presenter->Capture_Next_Frame();
            game_presenter->Frame(1.0f / 60.0f);
        }
        return game_presenter->Renderer().Captured();
    }
    void TearDown() override {
        game_presenter.reset();
        app.reset();
        Desktop_Test::TearDown();
    }
    std::unique_ptr<neon::Game_App> app;
    std::unique_ptr<Desktop_Presenter> game_presenter;
};

TEST_F(Desktop_Game_Test, Starts_Level_0_And_Draws_What_Its_Scenes_Hold) {
    Boot();
    const Frame_Image& img = Frames_Then_Capture(150);
    const nlohmann::json state = app->State();
    EXPECT_EQ(state["level_index"], 0);
    EXPECT_TRUE(state["playing"].get<bool>()) << state.dump();
    EXPECT_TRUE(app->Get_Engine().Log().Contains("Playing level 0 (level_01)"));
    ASSERT_FALSE(img.Empty());
    const auto background = img.At_Logical({540.0f, 1000.0f});

    // Every visible text label shows glyphs inside its rect.
    int labels = 0;
    for (Scene* scene : app->Get_Engine().Scenes().Scenes())
        for (Scene_Object* root : scene->Root_Objects())
            for (Text_Label* label : root->Get_Components_In_Children<Text_Label>()) {
                if (label->Text.empty() || !label->Is_Active_And_Enabled() || label->Color.w < 0.5f)
                    continue;
                const Rect r = label->Screen_Rect();
                if (r.Min.x < 0 || r.Max.x > kScreen_Width || r.Min.y < 0 || r.Max.y > kScreen_Height)
                    continue;
                int lit = 0;
                for (float x = r.Min.x; x <= r.Max.x; x += 2)
                    for (float y = r.Min.y; y <= r.Max.y; y += 2)
                        lit += std::abs(Brightness(img.At_Logical({x, y})) - Brightness(background)) > 90;
                EXPECT_GT(lit, 0) << "label " << label->Object().Name() << " \"" << label->Text << "\"";
                ++labels;
            }
    EXPECT_GT(labels, 0) << "the game screen shows at least its coin count";

    // Every tube and guide of the level is drawn where the camera projects it.
    const Camera* camera = Camera::Main(app->Get_Engine());
    std::vector<Vec3> skinned;
    for (Scene* scene : app->Get_Engine().Scenes().Scenes())
        for (Scene_Object* root : scene->Root_Objects())
            for (Skinned_Mesh_Renderer* r : root->Get_Components_In_Children<Skinned_Mesh_Renderer>()) {
                ASSERT_NE(camera, nullptr) << "a level with tubes needs a camera";
                r->Compute_Skinned_Positions(skinned);
                // Sample the mesh's own vertices: the centre of a curved guide lies off the guide.
                int on_screen = 0, drawn = 0;
                for (const Vec3& p : skinned) {
                    const Vec3 s = camera->World_To_Screen(p);
                    if (s.z <= 0 || s.x < 0 || s.x > kScreen_Width || s.y < 0 || s.y > kScreen_Height) continue;
                    ++on_screen;
                    drawn += img.At_Logical(Vec2(s)) != background;
                }
                if (on_screen == 0) continue;
                EXPECT_GT(drawn, on_screen / 4) << r->Object().Name() << ": " << drawn << " of " << on_screen
                                                << " vertices drawn";
            }
}

// A player's gesture through real window events: press on the heater, drag it onto the tube, hold.
TEST_F(Desktop_Game_Test, Dragging_The_Heater_Along_The_Tube_Turns_The_Glass_Hot_On_Screen) {
    Boot(/*auto_bend=*/0);  // keep the glass in place, so the same spot is compared
    Frames_Then_Capture(150);
    neon::Player_Control& player = *neon::Orv::Player_Control;
    auto* tube = player.Active_Pipe_Control->Get_Component<neon::ProceduralCylinder>();
    neon::Heater_Control* heater = nullptr;
    for (auto* h : neon::Orv::Game_Control->Heaters_Root->Get_Components_In_Children<neon::Heater_Control>())
        if (h->State == neon::Unlockabe_Item::e_Item_State::In_Use) heater = h;
    ASSERT_TRUE(tube && heater);
    const Camera* camera = Camera::Main(app->Get_Engine());
    auto logical = [&](Vec3 world) {
        const Vec3 s = camera->World_To_Screen(world);
        return Vec2(s.x, s.y);
    };
    const Vec2 spot = logical(tube->Get_Bone_Position(4) + 0.5f * (tube->Get_Bone_Position(5) - tube->Get_Bone_Position(4)));
    // Across the tube's width the shading varies (a white highlight in the middle): take the most
    // orange pixel of a short line across the spot.
    auto warmest = [&](const Frame_Image& img) {
        int best = -1000;
        for (float dx = -30; dx <= 30; dx += 3) {
            const auto c = img.At_Logical(spot + Vec2(dx, 0));
            best = std::max(best, int(c.x) - int(c.z));
        }
        return best;
    };
    const int cold = warmest(Frames_Then_Capture(1));

    const Uint32 window = SDL_GetWindowID(Platform().Window().Handle());
    auto mouse = [&](Uint32 type, Vec2 l) {
        const Vec2 w = Platform().Screen_Map().Logical_To_Window(l);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window;
            e.motion.x = static_cast<int>(w.x);
            e.motion.y = static_cast<int>(w.y);
        } else {
            e.button.windowID = window;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<int>(w.x);
            e.button.y = static_cast<int>(w.y);
        }
        SDL_PushEvent(&e);
    };
    const Vec2 start = logical(heater->Object().Position());
    const Vec3 offset = heater->Heat_Point->Position() - heater->Object().Position();
    mouse(SDL_MOUSEBUTTONDOWN, start);
    Frames_Then_Capture(1);
    ASSERT_TRUE(player.Heater_Selected) << "the press picked the heater";
    for (int bone = 0; bone <= 4; ++bone) {  // along the tube, base upwards
        mouse(SDL_MOUSEMOTION, logical(tube->Get_Bone_Position(bone) - offset));
        Frames_Then_Capture(3);
    }
    // Let go, so the heater goes back to rest and the glass is seen uncovered while still hot.
    mouse(SDL_MOUSEBUTTONUP, logical(tube->Get_Bone_Position(4) - offset));
    const int hot = warmest(Frames_Then_Capture(3));
    EXPECT_GT(hot, cold + 60) << "the heated stretch glows orange where it was cold glass";
}

}  // namespace
}  // namespace eng::testing
