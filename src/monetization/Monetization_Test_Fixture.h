// Monetization_Test_Fixture: the real main scene on the headless backend with a chosen advert policy and remote settings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Game_App.h"
#include "backends/headless/Headless_Platform.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/services/Test_Files.h"
#include "items/Game_Elements_Control.h"
#include "items/Unlockabe_Item.h"
#include "monetization/Monetization_Control.h"
#include "monetization/Monetization_Test_Support.h"

namespace neon::test {

struct Monetization_Fixture : ::testing::Test {
    eng::Headless_Platform platform;
    std::unique_ptr<Game_App> app;
    Game_App_Config config;

    Monetization_Fixture() {
        config.Content_Root = std::filesystem::path(NEON_SOURCE_DIR) / "content";
        config.Save_Path = ":memory:";
    }
    // Loads the main scene with `config` (nothing ticked yet).
    void Boot() {
        app.reset();  // the old main scene goes before the new one fills the registry
        app = std::make_unique<Game_App>(platform, config);
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
    }
    // Boots and runs until the advert service is ready and its remote values are applied.
    void Boot_Ready() {
        Boot();
        for (int i = 0; i < 600 && !Engine().Ads().Is_Initialized(); ++i) Frames(1);
        ASSERT_TRUE(Engine().Ads().Is_Initialized());
    }
    // A remote-config file with `text` for the next Boot.
    void Remote_Config_Text(const std::string& text) {
        const auto path = folder_ / "remote_config.json";
        std::ofstream(path) << text;
        config.Remote_Config_Path = path;
    }
    ~Monetization_Fixture() override { app.reset(); }

    eng::Engine& Engine() { return app->Get_Engine(); }
    Monetization_Control& Ads() { return *Orv::Monetization_Control; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.Advance_Clock(1.0f / 60.0f);
            app->Tick(1.0f / 60.0f);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Long enough for any simulated video to end and its reward to be paid.
    void Until_Video_Ends() { Seconds(eng::Local_Advert_Settings{}.Rewarded_Seconds * 1.3); }
    bool Logged(const std::string& line) { return Engine().Log().Contains(line); }
    size_t Count_Events(const std::string& channel, const std::string& name) {
        size_t n = 0;
        for (const auto& e : Recorder(Engine()).Events()) n += e.Channel == channel && e.Name == name;
        return n;
    }
    Unlockabe_Item& Content_Item(const std::string& name) {
        for (Unlockabe_Item* item : Orv::Game_Elements_Control->Items())
            if (item->Get_Item_Name() == name) return *item;
        ADD_FAILURE() << "no item " << name;
        return *Orv::Game_Elements_Control->Items().front();
    }

private:
    const eng::testing::Temp_Folder folder_{"monetization"};
};

}  // namespace neon::test
