/*
 * Runs a real game once for each way of breaking an invariant and expects Soak_Checker to notice,
 * plus one untouched game that must pass. Each case plays good frames first, so the checker takes
 * its coin and level baseline from a healthy game before the breach. The message is matched as
 * well as the result, so a failure for another reason does not count.
 */
#include "app/Soak_Checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/Game_Test_Fixture.h"
#include "core/Game_Control.h"
#include "core/Input_Control.h"
#include "core/Orv.h"
#include "ui/UI_Control.h"
#include "engine/scene/Engine.h"
#include "items/Game_Elements_Control.h"
#include "items/Store_Item.h"

namespace neon {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Each case breaks one invariant behind the game's back, after a few good frames.
struct Breach {
    const char* Name;
    // Empty for the control case, which must run all its frames without a violation.
    std::function<void(Game_App&)> Break;
    const char* Said;
};

TEST(Soak_Checker, FindsEachBrokenInvariantAndPassesPlainPlay) {
    const Breach breaches[] = {
        {"nothing broken", {}, ""},
        {"coins set directly", [](Game_App&) { Orv::Game_Control->Coins += 5; },
         "earning and spending account for"},
        {"coins negative", [](Game_App&) { Orv::Game_Control->Coins = -1; }, "coins went negative"},
        {"index moved without a level end", [](Game_App&) { Orv::Game_Control->Current_Level_Index += 1; },
         "outside a level end"},
        {"error logged", [](Game_App& app) { app.Get_Engine().Log().Error("Bone index not found!"); },
         "error in the log: Bone index not found!"},
        {"two toggle items in use",
         [](Game_App&) {
             int made = 0;
             for (Unlockabe_Item* item : Orv::Game_Elements_Control->Items())
                 if (auto* s = dynamic_cast<Store_Item*>(item);
                     s && s->Toggle_Item && made < 2 &&
                     s->Get_Item_Name().find("Heater") != std::string::npos) {
                     // Written straight to State so nothing takes the other item out of use; the
                     // checker counts items in use per group.
                     s->State = Unlockabe_Item::e_Item_State::In_Use;
                     ++made;
                 }
         },
         "items in use"},
        {"input left off with no button to press",
         [](Game_App&) {
             // Both lines are needed: enabled input or a clickable button would each reset the
             // checker's stuck time.
             Orv::Input_Control->Input_Enabled = false;
             Orv::UI_Control->Object().Set_Active(false);
         },
         "softlock"},
    };
    for (const Breach& b : breaches) {
        SCOPED_TRACE(b.Name);
        test::Test_Game game;
        ASSERT_NO_FATAL_FAILURE(game.Boot());
        Game_App& app = *game.app;
        eng::Headless_Platform& platform = game.platform;
        Soak_Checker checker(kDt, /*softlock_seconds=*/2.0f);
        bool ok = true;
        // 480 frames: the breach at frame 180 leaves 300, or 5 s, enough for the 2 s softlock
        // limit to run out.
        for (int frame = 0; frame < 60 * 8 && ok; ++frame) {
            if (frame == 180 && b.Break)
                b.Break(app);
            // Repeated every frame, since one frame with input back on would restart the count.
            if (frame > 180 && std::string(b.Name).rfind("input left off", 0) == 0)
                b.Break(app);
            platform.Advance_Clock(kDt);
            app.Tick(kDt);
            ok = checker.Check(app);
        }
        if (!b.Break) {
            EXPECT_TRUE(ok) << checker.Violation();
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(checker.Violation().find(b.Said), std::string::npos) << checker.Violation();
        }
    }
}

}  // namespace
}  // namespace neon
