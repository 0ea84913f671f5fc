// Auction_Test_Fixture: the real main scene on the headless backend with an in-memory save, ticked on a virtual clock.
#pragma once

#include "app/Game_Test_Fixture.h"

namespace neon::test {

// Each test calls Boot() when its settings are made.
struct Main_Scene_Fixture : Game_Fixture {
    static constexpr float kDt = 1.0f / 60.0f;
};

}  // namespace neon::test
