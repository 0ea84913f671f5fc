// Desktop_Game_Fixture: the whole game booted in the shared test window, drawn by the desktop presenter.
// Supports: a start level and the automatic-bending switch, the bot's pointer instead of the mouse,
// advert cards as on the desktop, frames with a picture of the last, clicks through window events. Does not support: a saved game (the store is in memory).
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "app/Game_App.h"
#include "app/Game_Test_Fixture.h"
#include "app/Injected_Platform.h"
#include "backends/sdl2/Desktop_Test_Fixture.h"
#include "core/Orv.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/services/Local_Advert_Service.h"

namespace eng::testing {

class Desktop_Game_Test : public Desktop_Test {
protected:
    // `auto_bend` 0 or 1 wins over the remote setting (-1: the remote setting holds); `level` >= 0
    // starts there. The game reads its pointer from Bot_Input() instead of the window.
    void Boot(int auto_bend = -1, int level = -1) {
        neon::Game_App_Config config = neon::test::Test_Game_Config();
        config.Auto_Bend = auto_bend;
        config.Start_Level = level;
        config.Advert_Cards = advert_cards;
        bot_input = std::make_unique<neon::Injected_Platform>(Platform());
        app = std::make_unique<neon::Game_App>(
            use_bot_input ? static_cast<eng::Platform&>(*bot_input) : static_cast<eng::Platform&>(Platform()),
            config);
        game_presenter = std::make_unique<Desktop_Presenter>(Platform(), app->Get_Engine());
        std::string error;
        ASSERT_TRUE(game_presenter->Init(error)) << error;
        ASSERT_TRUE(app->Start(error)) << error;
    }
    // Runs `frames` frames of 1/60 s and returns the picture of the last one.
    const Frame_Image& Frames_Then_Capture(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (i == frames - 1)
                game_presenter->Capture_Next_Frame();
            game_presenter->Frame(1.0f / 60.0f);
        }
        Keep_Shot(game_presenter->Renderer().Captured());
        return game_presenter->Renderer().Captured();
    }
    Local_Advert_Service& Ads() { return dynamic_cast<Local_Advert_Service&>(app->Get_Engine().Ads()); }
    // Frames until `done` holds (adverts run on real time here), at most `limit`.
    template <class F>
    bool Frames_Until(F done, int limit = 3000) {
        for (int i = 0; i < limit && !done(); ++i) game_presenter->Frame(1.0f / 60.0f);
        return done();
    }
    // A mouse press, motion or release at a logical point, as the window would report it.
    void Mouse(Uint32 type, Vec2 l) {
        const Vec2 w = Platform().Screen_Map().Logical_To_Window(l);
        SDL_Event e{};
        e.type = type;
        const Uint32 window = SDL_GetWindowID(Platform().Window().Handle());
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
    }
    // A click (press and release, a frame each).
    void Click(Vec2 logical) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            Mouse(type, logical);
            game_presenter->Frame(1.0f / 60.0f);
        }
    }
    // Resizes the window and runs frames until the drawable has taken the size; false if it never does.
    bool Resize_Window(int width, int height) {
        SDL_SetWindowSize(Platform().Window().Handle(), width, height);
        for (int i = 0; i < 100 && Platform().Screen_Map().Drawable_Width() != width; ++i) {
            SDL_Delay(10);
            game_presenter->Frame(1.0f / 60.0f);
        }
        return Platform().Screen_Map().Drawable_Width() == width &&
               Platform().Screen_Map().Drawable_Height() == height;
    }
    // The window-pixel box (y down) of every model below `object` through the main camera, inactive
    // parts included when `inactive`; `behind` is set when a corner lies behind the camera.
    struct Window_Box {
        Vec2 Lo{1e9f}, Hi{-1e9f};
        bool Behind = false;
        bool Inside(int width, int height) const {
            return !Behind && Lo.x >= 0 && Lo.y >= 0 && Hi.x <= width && Hi.y <= height;
        }
    };
    Window_Box Models_In_Window(const Scene_Object& object, bool inactive) {
        const Camera& camera = *Camera::Main(app->Get_Engine());
        const Pixel_Rect v = Platform().Screen_Map().Viewport();
        const float height = static_cast<float>(Platform().Screen_Map().Drawable_Height());
        Window_Box box;
        for (const Mesh_Renderer* m : object.Get_Components_In_Children<Mesh_Renderer>(inactive)) {
            if (!m->Shared_Mesh)
                continue;
            const Bounds& b = m->Shared_Mesh->Get_Bounds();
            const Mat4 world = m->Object().Local_To_World();
            for (int k = 0; k < 8; ++k) {
                const Vec3 e((k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f, (k & 4) ? 1.0f : -1.0f);
                const Vec3 s = camera.World_To_Screen(Vec3(world * Vec4(b.Center + b.Extents * e, 1.0f)));
                box.Behind = box.Behind || s.z <= 0;
                const Vec2 p(v.X + s.x / kScreen_Width * v.Width,
                             height - (v.Y + s.y / kScreen_Height * v.Height));
                box.Lo = glm::min(box.Lo, p);
                box.Hi = glm::max(box.Hi, p);
            }
        }
        return box;
    }

    void TearDown() override {
        game_presenter.reset();
        app.reset();
        bot_input.reset();
        neon::Orv::Clear();
        Desktop_Test::TearDown();
    }

    bool use_bot_input = false;  // set before Boot
    bool advert_cards = false;   // set before Boot: adverts are cards the player closes
    std::unique_ptr<neon::Injected_Platform> bot_input;
    std::unique_ptr<neon::Game_App> app;
    std::unique_ptr<Desktop_Presenter> game_presenter;
};

}  // namespace eng::testing
