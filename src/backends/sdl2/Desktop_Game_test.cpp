// The whole game in a real window: start-up through the desktop backend, level 0, what is drawn, advert cards.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Game_App.h"
#include "backends/sdl2/Desktop_Game_Fixture.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/ui/Text_Label.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "ui/UI_Control.h"
#include "ui/Not_Enough_Coins_Popup_Control.h"
#include "engine/ui/Widget.h"
#include "engine/services/Local_Advert_Service.h"
#include "engine/services/Advert_Card.h"
#include "core/Main_Game_Control.h"
#include "crafting/Heater_Control.h"
#include "crafting/Player_Control.h"
#include "engine/render/Camera.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"
#include <SDL.h>

namespace eng::testing {
namespace {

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
                    if (s.z <= 0 || s.x < 0 || s.x > kScreen_Width || s.y < 0 || s.y > kScreen_Height)
                        continue;
                    ++on_screen;
                    drawn += img.At_Logical(Vec2(s)) != background;
                }
                if (on_screen == 0)
                    continue;
                EXPECT_GT(drawn, on_screen / 4)
                    << r->Object().Name() << ": " << drawn << " of " << on_screen << " vertices drawn";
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
        if (h->State == neon::Unlockabe_Item::e_Item_State::In_Use)
            heater = h;
    ASSERT_TRUE(tube && heater);
    const Camera* camera = Camera::Main(app->Get_Engine());
    auto logical = [&](Vec3 world) {
        const Vec3 s = camera->World_To_Screen(world);
        return Vec2(s.x, s.y);
    };
    const Vec2 spot = logical(tube->Get_Bone_Position(4) +
                              0.5f * (tube->Get_Bone_Position(5) - tube->Get_Bone_Position(4)));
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

    auto mouse = [&](Uint32 type, Vec2 l) { Mouse(type, l); };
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

TEST_F(Desktop_Game_Test, A_Rewarded_Video_Is_A_Card_That_Pays_Only_When_Closed_After_Its_Countdown) {
    advert_cards = true;
    Boot();
    // The video loads on the wall clock after the service starts: asked for before, no card comes.
    ASSERT_TRUE(Frames_Until([&] { return Ads().Is_Available(eng::Ad_Format::Rewarded); }));
    neon::Game_Control& game = *neon::Orv::Game_Control;
    neon::Not_Enough_Coins_Popup_Control& popup = *neon::Orv::UI_Control->Not_Enough_Coins_Popup_Control;
    game.Coins = 10;
    popup.Show_Offer(250);
    neon::Orv::Main_Game_Control->Watch_Ads_Clicked_On_Not_Enough_Coins_Popup();
    ASSERT_TRUE(Frames_Until([&] { return Ads().Card() != nullptr; }, 5));
    Advert_Card& card = *Ads().Card();

    // The house advert covers the screen: its dark ground and the pink top of its sign.
    const Frame_Image& shown = Frames_Then_Capture(1);
    const auto ground = shown.At_Logical({540.0f, 700.0f});
    EXPECT_LT(ground.x, 40);
    EXPECT_LT(ground.y, 25);
    const auto sign = shown.At_Logical({540.0f, 960.0f + 440.0f});
    EXPECT_GT(sign.x, 200);
    EXPECT_LT(sign.y, 120);
    EXPECT_FALSE(card.Close_Button->Active_Self());

    // A click where the close button will be does nothing yet, nor does the game behind get it.
    const Vec2 close_at = card.Close_Button->Get_Component<Widget>()->Screen_Rect().Center();
    Click(close_at);
    ASSERT_EQ(Ads().Card(), &card);
    EXPECT_EQ(game.Coins, 10);

    card.Countdown = 0.3f;  // the rest of the countdown, shortened
    ASSERT_TRUE(Frames_Until([&] { return card.Close_Button->Active_Self(); }));
    const Frame_Image& done = Frames_Then_Capture(1);
    const auto cross = done.At_Logical(close_at);
    EXPECT_GT(cross.x + cross.y + cross.z, 3 * 40) << "the close button is drawn";
    Click(close_at);
    ASSERT_TRUE(Frames_Until([&] { return game.Coins == 260; }, 10)) << game.Coins;
    EXPECT_EQ(Ads().Card(), nullptr);
    EXPECT_FALSE(popup.Object().Active_Self());
    EXPECT_EQ(Ads().History().back().Outcome, "completed");
}

}  // namespace
}  // namespace eng::testing
