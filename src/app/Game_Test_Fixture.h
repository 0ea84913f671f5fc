// Game_Test_Fixture: the whole game booted on the headless backend for every test that needs it — the
// shipped content (or a test's own), a save kept in memory unless a test asks for a file, a virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game_App.h"
#include "app/Headless_Game.h"
#include "core/Orv.h"
#include "engine/scene/Engine.h"
#include "engine/services/Memory_Key_Value_Store.h"

namespace neon::test {

// The content the game ships with.
inline std::filesystem::path Shipped_Content() { return std::filesystem::path(NEON_SOURCE_DIR) / "content"; }

// What a test game starts from: the shipped content and a save that writes nothing.
inline Game_App_Config Test_Game_Config() {
    Game_App_Config config;
    config.Content_Root = Shipped_Content();
    config.Save_Path = ":memory:";
    return config;
}

// One game, as a test member or a local: set `config` (and `dt`), Boot, then play frames.
class Test_Game : public Headless_Game {
public:
    Game_App_Config config = Test_Game_Config();
    float dt = 1.0f / 60.0f;  // game seconds per frame

    Test_Game() = default;
    virtual ~Test_Game() {
        app.reset();
        Orv::Clear();
    }

    // Starts the game with `config`: the main scene's controllers are awake, nothing has ticked.
    // A game already running goes first, so the new main scene fills the registry afresh.
    void Boot() {
        std::string error;
        ASSERT_TRUE(Start(config, error)) << error;
    }
    // Boot, then a fresh store in memory (holding a copy of `saved`, if given) in place of the
    // one the app opened; it is returned so that the test can read what the game saves.
    eng::Memory_Key_Value_Store* Boot_With_Store(const eng::Memory_Key_Value_Store* saved = nullptr) {
        Boot();
        if (!app)
            return nullptr;
        auto owned = std::make_unique<eng::Memory_Key_Value_Store>();
        if (saved)
            *owned = *saved;
        eng::Memory_Key_Value_Store* store = owned.get();
        app->Get_Engine().Set_Store(std::move(owned));
        return store;
    }

    eng::Engine& Engine() { return app->Get_Engine(); }
    // One frame of `dt`: the virtual clock moves on, then the game ticks.
    void Frame() {
        platform.Advance_Clock(dt);
        app->Tick(dt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The frames nearest to `s` seconds of game time (halves round up).
    void Seconds(double s) { Frames(static_cast<int>(s * std::round(1.0 / dt) + 0.5)); }
    // Frames until `done()` holds, at most `limit`; whether it holds.
    template <class Done>
    bool Frames_Until(Done done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return done();
    }
    bool Logged(const std::string& line) { return Engine().Log().Contains(line); }
};

// A gtest fixture owning one Test_Game; SetUp boots nothing, so each test (or a derived
// fixture) sets `config` first.
struct Game_Fixture : ::testing::Test, Test_Game {};

}  // namespace neon::test
