// The whole game in a real window: start-up through the desktop backend, level 0, what is drawn.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Game_App.h"
#include "backends/desktop/Desktop_Test_Fixture.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/ui/Text_Label.h"

namespace eng::testing {
namespace {

// Runs the real game app behind its own presenter. Both pointers stay null until `Boot` has run.
class Desktop_Game_Test : public Desktop_Test {
protected:
    void Boot() {
        neon::Game_App_Config config;
        config.Content_Root = std::filesystem::path(NEON_SOURCE_DIR) / "content";
        config.Save_Path = ":memory:";
        app = std::make_unique<neon::Game_App>(Platform(), config);
        // The presenter works on the app's engine, so the app is built first; the presenter is
        // initialised before the game starts.
        game_presenter = std::make_unique<Desktop_Presenter>(Platform(), app->Get_Engine());
        std::string error;
        ASSERT_TRUE(game_presenter->Init(error)) << error;
        ASSERT_TRUE(app->Start(error)) << error;
    }
    // Only the last frame is captured, so `frames` must be at least 1 for a new picture. The
    // result refers to the renderer's own image, which the next capture overwrites.
    const Frame_Image& Frames_Then_Capture(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (i == frames - 1)
                game_presenter->Capture_Next_Frame();
            game_presenter->Frame(1.0f / 60.0f);
        }
        return game_presenter->Renderer().Captured();
    }
    void TearDown() override {
        // Reverse order of creation: the presenter uses the app's engine and has to go before it.
        game_presenter.reset();
        app.reset();
        Desktop_Test::TearDown();
    }
    std::unique_ptr<neon::Game_App> app;
    std::unique_ptr<Desktop_Presenter> game_presenter;
};

TEST_F(Desktop_Game_Test, Starts_Level_0_And_Draws_What_Its_Scenes_Hold) {
    Boot();
    // 150 frames of 1/60 s are 2.5 s of game time for the level to start.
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
                // Labels under half opacity are skipped, as they may be too faint to pass the
                // brightness threshold below.
                if (label->Text.empty() || !label->Is_Active_And_Enabled() || label->Color.w < 0.5f)
                    continue;
                const Rect r = label->Screen_Rect();
                // Only labels wholly on the screen are sampled, so each sample point lies within
                // the picture.
                if (r.Min.x < 0 || r.Max.x > kScreen_Width || r.Min.y < 0 || r.Max.y > kScreen_Height)
                    continue;
                int lit = 0;
                // Samples every second unit both ways: a 100 x 40 rect gives 51 x 21 = 1071
                // points. The absolute difference lets text darker than the background count as
                // well as lighter text.
                for (float x = r.Min.x; x <= r.Max.x; x += 2)
                    for (float y = r.Min.y; y <= r.Max.y; y += 2)
                        lit += std::abs(Brightness(img.At_Logical({x, y})) - Brightness(background)) > 90;
                EXPECT_GT(lit, 0) << "label " << label->Object().Name() << " \"" << label->Text << "\"";
                ++labels;
            }
    // Without this the test would pass when every label had been skipped.
    EXPECT_GT(labels, 0) << "the game screen shows at least its coin count";

    // Every tube and guide of the level is drawn where the camera projects it.
    const Camera* camera = Camera::Main(app->Get_Engine());
    std::vector<Vec3> skinned;
    for (Scene* scene : app->Get_Engine().Scenes().Scenes())
        for (Scene_Object* root : scene->Root_Objects())
            for (Skinned_Mesh_Renderer* r : root->Get_Components_In_Children<Skinned_Mesh_Renderer>()) {
                // Checked inside the loop, so scenes without skinned meshes need no camera.
                ASSERT_NE(camera, nullptr) << "a level with tubes needs a camera";
                r->Compute_Skinned_Positions(skinned);
                Vec3 centre(0.0f);
                for (const Vec3& p : skinned) centre += p;
                // The mean of the vertices stands for the mesh; the minimum of 1 avoids dividing
                // by zero when there are none.
                centre /= static_cast<float>(std::max<size_t>(skinned.size(), 1));
                const Vec3 s = camera->World_To_Screen(centre);
                // Centres that are not in front of the camera or fall off the screen have no pixel
                // to compare.
                if (s.z <= 0 || s.x < 0 || s.x > kScreen_Width || s.y < 0 || s.y > kScreen_Height)
                    continue;
                EXPECT_NE(img.At_Logical(Vec2(s)), background)
                    << r->Object().Name() << " at " << s.x << "," << s.y;
            }
}

}  // namespace
}  // namespace eng::testing
