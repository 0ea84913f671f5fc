// Presentation_Fixture: the real main scene on the headless backend with an in-memory save, for the screen,
// camera, sound and feedback tests.
#pragma once

#include "app/Game_Test_Fixture.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Player_Control.h"
#include "engine/fx/Audio_System.h"
#include "engine/fx/Haptics.h"

namespace neon::test {

struct Presentation_Fixture : Game_Fixture {
    // Loads the main scene: its controllers are awake, nothing has ticked.
    void SetUp() override { Boot(); }

    eng::Audio_System& Audio() { return eng::Audio_System::Of(Engine()); }
    eng::Haptics& Haptics() { return eng::Haptics::Of(Engine()); }
    // Plays until the first level is linked and played (about a second of game time).
    void Until_Playing() {
        Frames_Until([] { return Orv::Game_Control && Orv::Player_Control && Orv::Game_Control->Playing; },
                     240);
        ASSERT_TRUE(Orv::Player_Control) << "the first level never started";
    }
};

}  // namespace neon::test
