// Monetization_Test_Fixture: the real main scene on the headless backend with a chosen advert policy and remote settings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Game_Test_Fixture.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/services/Test_Files.h"
#include "items/Game_Elements_Control.h"
#include "items/Unlockabe_Item.h"
#include "monetization/Monetization_Control.h"
#include "monetization/Monetization_Test_Support.h"

namespace neon::test {

struct Monetization_Fixture : Game_Fixture {
    // Boots and runs until the advert service is ready and its remote values are applied.
    void Boot_Ready() {
        Boot();
        Frames_Until([this] { return Engine().Ads().Is_Initialized(); }, 600);
        ASSERT_TRUE(Engine().Ads().Is_Initialized());
    }
    // A remote-config file with `text` for the next Boot.
    void Remote_Config_Text(const std::string& text) {
        const auto path = folder_ / "remote_config.json";
        std::ofstream(path) << text;
        config.Remote_Config_Path = path;
    }
    ~Monetization_Fixture() override { app.reset(); }

    Monetization_Control& Ads() { return *Orv::Monetization_Control; }
    // Long enough for any simulated video to end and its reward to be paid.
    void Until_Video_Ends() { Seconds(eng::Local_Advert_Settings{}.Rewarded_Seconds * 1.3); }
    size_t Count_Events(const std::string& channel, const std::string& name) {
        size_t n = 0;
        for (const auto& e : Recorder(Engine()).Events()) n += e.Channel == channel && e.Name == name;
        return n;
    }
    Unlockabe_Item& Content_Item(const std::string& name) {
        for (Unlockabe_Item* item : Orv::Game_Elements_Control->Items())
            if (item->Get_Item_Name() == name)
                return *item;
        ADD_FAILURE() << "no item " << name;
        return *Orv::Game_Elements_Control->Items().front();
    }

private:
    const eng::testing::Temp_Folder folder_{"monetization"};
};

}  // namespace neon::test
