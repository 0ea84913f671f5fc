// Trigger sequence: the exact trigger events (step, receiver, enter or exit, other side) that a
// level played by the bot raises, pinned by a fingerprint, so a faster physics step must report
// the very same contacts in the very same order.
#include <gtest/gtest.h>

#include <string>

#include "app/Game_App.h"
#include "app/Level_Bot.h"
#include "app/State_Hash.h"
#include "app/Game_Test_Fixture.h"
#include "backends/headless/Headless_Platform.h"
#include "engine/physics/Physics_World.h"

namespace neon {
namespace {

const std::string kContent = std::string(NEON_SOURCE_DIR) + "/content";

struct Trace {
    std::string Hash;
    int Enters = 0, Exits = 0;
    Level_Bot::e_Result Result = Level_Bot::e_Result::Playing;
};

Trace Trace_Level(int level) {
    test::Test_Game game;
    game.config.Content_Root = kContent;
    game.config.Start_Level = level;
    game.config.Seed = 7;
    Trace trace;
    game.Boot();
    if (::testing::Test::HasFatalFailure())
        return trace;
    Game_App& app = *game.app;
    eng::Headless_Platform& platform = game.platform;
    Fnv1a hash;
    eng::Physics_World& world = app.Get_Engine().Extension<eng::Physics_World>();
    world.Set_Event_Observer([&](const eng::Collider& receiver, const eng::Collider& other, bool enter) {
        (enter ? trace.Enters : trace.Exits)++;
        hash.Text(std::to_string(world.Step_Count()) + " " + receiver.Object().Path() +
                  (enter ? " enter " : " exit ") + other.Object().Path());
    });
    const auto reports = Level_Bot::Play(app, platform, 1.0f / 60.0f, 1, Level_Bot::Options{});
    world.Set_Event_Observer(nullptr);
    if (!reports.empty())
        trace.Result = reports.front().Result;
    trace.Hash = State_Hash::Hex(hash.Value());
    return trace;
}

// A change here means contacts are found at another step, in another order, or not at all: the
// heater, painter, plug and guide would then see a different game. Only a change to a level, a
// rule or the bot may move these, and then on purpose.
TEST(Trigger_Sequence, ShippedLevelsRaiseTheirPinnedEvents) {
    struct Pin {
        int Level;
        const char* Hash;
        int Enters, Exits;
    };
    const Pin pins[] = {
        {0, "66883ad90ef21b01", 118, 118},
        {6, "d24aa1966b02a8a1", 120, 120},
        {21, "01160d2559117be3", 456, 456},
    };
    for (const Pin& pin : pins) {
        const Trace trace = Trace_Level(pin.Level);
        EXPECT_EQ(trace.Result, Level_Bot::e_Result::Completed) << "level " << pin.Level;
        EXPECT_EQ(trace.Hash, pin.Hash) << "level " << pin.Level;
        EXPECT_EQ(trace.Enters, pin.Enters) << "level " << pin.Level;
        EXPECT_EQ(trace.Exits, pin.Exits) << "level " << pin.Level;
    }
}

}  // namespace
}  // namespace neon
