// Auction_Test_Fixture: the real main scene on the headless backend with an in-memory save, ticked on a virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game_App.h"
#include "backends/headless/Headless_Platform.h"

namespace neon::test {

struct Main_Scene_Fixture : ::testing::Test {
    static constexpr float kDt = 1.0f / 60.0f;

    eng::Headless_Platform platform;
    std::unique_ptr<Game_App> app;

    // Loads the main scene; nothing has ticked yet.
    void Boot() {
        Game_App_Config config;
        config.Content_Root = std::string(NEON_SOURCE_DIR) + "/content";
        config.Save_Path = ":memory:";
        app = std::make_unique<Game_App>(platform, config);
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.Advance_Clock(kDt);
            app->Tick(kDt);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
};

}  // namespace neon::test
