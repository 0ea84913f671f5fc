// Headless_Game: the game on the headless backend — its virtual-clock platform, a renderer that counts
// frames, and the app — booted the one way the simulator, the soak, a level's trial and the tests need.
#pragma once

#include <memory>
#include <string>

#include "app/Game_App.h"
#include "backends/headless/Headless_Platform.h"
#include "backends/headless/Headless_Renderer.h"

namespace neon {

class Headless_Game {
public:
    eng::Headless_Platform platform;
    eng::Headless_Renderer renderer;
    std::unique_ptr<Game_App> app;  // null until Make

    Headless_Game() = default;
    Headless_Game(const Headless_Game&) = delete;
    Headless_Game& operator=(const Headless_Game&) = delete;

    // Makes the app on `config` with the renderer attached, not started yet (a caller may still set
    // its store decorator or recorder). The engine polls `through` when given (a recorder wrapping
    // `platform`), else `platform`. A game already made goes first, so that the new main scene fills
    // the registry afresh.
    Game_App& Make(const Game_App_Config& config, eng::Platform* through = nullptr) {
        app.reset();
        app = std::make_unique<Game_App>(through ? *through : platform, config);
        app->Get_Engine().Set_Renderer(&renderer);
        return *app;
    }
    // Ends the game as its process exits: the save store and the analytics file are closed as the
    // app's destruction would close them, but the scenes are not taken apart object by object
    // (nothing outside the process could tell, and it was a twentieth of a cold start); their
    // memory goes back with the process. Sanitizer builds destroy everything, so that leak checks
    // stay exact.
    void Leave_At_Exit() {
        if (!app)
            return;
#if defined(__SANITIZE_ADDRESS__) || defined(NEON_FULL_TEARDOWN)
        app.reset();
#else
        app->Get_Engine().Close_Outputs();
        (void)app.release();
#endif
    }
    // Make, then Start: false with `error` set when the game would not start.
    bool Start(const Game_App_Config& config, std::string& error) { return Make(config).Start(error); }
};

}  // namespace neon
