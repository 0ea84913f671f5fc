// End to end: a video-locked painter offered during play is won with a rewarded video, through the pointer.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game_Test_Fixture.h"
#include "app/Level_Bot.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Painter_Control.h"
#include "crafting/Player_Control.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene_Object.h"
#include "monetization/Monetization_Test_Support.h"

namespace neon::test {
namespace {

using S = Unlockabe_Item::e_Item_State;

struct Rewarded_Play : test::Game_Fixture {
    void Boot(eng::Ad_Policy ads) {
        config.Ads = ads;
        Test_Game::Boot();
    }
    Painter_Control& Rainbow() {
        return *Orv::Game_Control->Painters_Root->Find("Rainbow_Painter")->Get_Component<Painter_Control>();
    }
    // The bot plays until the painting stage begins.
    void Bot_Until_Painting(Level_Bot& bot) {
        for (int i = 0; i < 5000 && !(Orv::Player_Control && Orv::Player_Control->Game_Mode ==
                                                                 Player_Control::e_Game_Mode::Painting);
             ++i) {
            bot.Step();
            Frame();
        }
        ASSERT_TRUE(Orv::Player_Control);
        ASSERT_EQ(Orv::Player_Control->Game_Mode, Player_Control::e_Game_Mode::Painting);
    }
    // The player taps the painter where it is drawn.
    void Tap(const eng::Scene_Object& o) {
        const eng::Vec3 s = eng::Camera::Main(Engine())->World_To_Screen(o.Position());
        platform.Pointer_Down({s.x, s.y});
        Frame();
        platform.Pointer_Up({s.x, s.y});
        Frame();
    }
};

TEST_F(Rewarded_Play, TheBotWinsTheVideoLockedPainterWithAWatchedVideoAndPaintsWithIt) {
    struct Case {
        eng::Ad_Policy Ads;
        S Expected;
    };
    for (const Case& c :
         {Case{eng::Ad_Policy::Watch, S::In_Use}, Case{eng::Ad_Policy::Close, S::Watch_Ads_Locked}}) {
        SCOPED_TRACE(eng::Ad_Policy_Name(c.Ads));
        Boot(c.Ads);
        for (int i = 0; i < 600 && !(Orv::Game_Control->Playing && Orv::Level_Control); ++i) Frame();
        Level_Bot bot(Engine(), platform, {});
        Bot_Until_Painting(bot);
        Painter_Control& rainbow = Rainbow();
        ASSERT_EQ(rainbow.State, S::Watch_Ads_Locked);
        ASSERT_TRUE(rainbow.Object().Active_In_Hierarchy());

        // The player waits for the video to be ready (the advert service starts up), then taps.
        const bool lock_shown = rainbow.RV_Icon && rainbow.RV_Icon->Active_Self();
        EXPECT_TRUE(lock_shown);
        for (int i = 0; i < 600 && !Engine().Ads().Is_Available(eng::Ad_Format::Rewarded); ++i) Frame();
        Tap(rainbow.Object());
        ASSERT_EQ(Rewarded_Requests(Engine(), "Gameplay"), 1);
        EXPECT_EQ(rainbow.State, S::Watch_Ads_Locked);  // only the video's end pays
        EXPECT_EQ(*Local_Ads(Engine()).History().back().Parameter("Item"), "Rainbow_Painter");
        EXPECT_EQ(Last_Event(Engine(), "design"), "Watch_Ads_On_Gameplay:Rainbow_Painter");
        for (int i = 0; i < 600 && Local_Ads(Engine()).History().back().Outcome == "pending"; ++i) Frame();
        Frame();
        EXPECT_EQ(rainbow.State, c.Expected) << Local_Ads(Engine()).History().back().Outcome;

        // Pressed again, a won painter is taken in hand; a locked one asks for another video.
        const eng::Vec3 s = eng::Camera::Main(Engine())->World_To_Screen(rainbow.Object().Position());
        platform.Pointer_Down({s.x, s.y});
        Frame();
        EXPECT_EQ(rainbow.Painter_On_Hold, c.Expected == S::In_Use);
        platform.Pointer_Up({s.x, s.y});
        Frame();

        // The level goes on to its end.
        while (bot.Result() == Level_Bot::e_Result::Playing) {
            bot.Step();
            Frame();
        }
        EXPECT_EQ(bot.Result(), Level_Bot::e_Result::Completed);
        const auto& events = Recorder(Engine()).Events();
        const long watched = std::count_if(events.begin(), events.end(), [](const eng::Analytics_Event& e) {
            return e.Channel == "event" && e.Name == "Rewarded_Ad_Watched";
        });
        EXPECT_EQ(watched, c.Ads == eng::Ad_Policy::Watch ? 1 : 0);
    }
}

}  // namespace
}  // namespace neon::test
