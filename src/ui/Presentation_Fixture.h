// Presentation_Fixture: the real main scene on the headless backend with an in-memory save, for the screen,
// camera, sound and feedback tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Game_App.h"
#include "backends/headless/Headless_Platform.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Player_Control.h"
#include "engine/fx/Audio_System.h"
#include "engine/fx/Haptics.h"
#include "engine/scene/Engine.h"

namespace neon::test {

struct Presentation_Fixture : ::testing::Test {
    eng::Headless_Platform platform;
    std::unique_ptr<Game_App> app;

    // Loads the main scene: its controllers are awake, nothing has ticked.
    void SetUp() override {
        Game_App_Config config;
        config.Content_Root = std::filesystem::path(NEON_SOURCE_DIR) / "content";
        config.Save_Path = ":memory:";
        app = std::make_unique<Game_App>(platform, config);
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
    }

    eng::Engine& Engine() { return app->Get_Engine(); }
    eng::Audio_System& Audio() { return eng::Audio_System::Of(Engine()); }
    eng::Haptics& Haptics() { return eng::Haptics::Of(Engine()); }
    // Plays `n` frames of 1/60 s (the game starts its first level on the first one).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.Advance_Clock(1.0f / 60.0f);
            app->Tick(1.0f / 60.0f);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Plays until the first level is linked and played (about a second of game time).
    void Until_Playing() {
        for (int i = 0; i < 240 && !(Orv::Game_Control && Orv::Player_Control && Orv::Game_Control->Playing); ++i)
            Frames(1);
        ASSERT_TRUE(Orv::Player_Control) << "the first level never started";
    }
};

}  // namespace neon::test
