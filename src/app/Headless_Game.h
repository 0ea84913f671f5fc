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
    // Make, then Start: false with `error` set when the game would not start.
    bool Start(const Game_App_Config& config, std::string& error) { return Make(config).Start(error); }
};

}  // namespace neon
