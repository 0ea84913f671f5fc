/*
 * Drives the local advert service through a headless engine in simulated time and checks what a
 * receiver gets and when. The fixture installs a service, advances the clock frame by frame and
 * collects the reports in order. The tests cover start-up, the policies, the single screen with
 * its reload time, seeded lengths and the card a player closes. Make must run before Ready or any
 * use of `ads`.
 */
#include "engine/services/Local_Advert_Service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"
#include "engine/services/Advert_Card.h"
#include "engine/services/Test_Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text_Label.h"

namespace eng {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Adverts : ::testing::Test {
    Headless_Platform platform;
    Engine engine{platform, Engine_Config{std::string(NEON_SOURCE_DIR) + "/content", 1}};
    // Borrowed: Make hands ownership to the engine, and a further Make points this at the new
    // service.
    Local_Advert_Service* ads = nullptr;
    std::vector<Ad_Report> reports;
    Ad_Request request;
    int ready_calls = 0;

    void Make(Local_Advert_Settings settings) {
        auto owned = std::make_unique<Local_Advert_Service>(engine, std::move(settings));
        // Taken before the move below, which leaves `owned` empty.
        ads = owned.get();
        engine.Set_Ads(std::move(owned));
        request.Placement = "Rewarded";
        request.On_Report = [this](const Ad_Report& r) { reports.push_back(r); };
    }
    // The service becomes ready inside a Pump, not in Initialize, so the extra 0.05 seconds
    // guarantees some frames even with a delay of 0.
    void Ready() {
        ads->Initialize([this] { ++ready_calls; });
        Seconds(ads->Settings().Start_Up_Delay + 0.05);
        ASSERT_TRUE(ads->Is_Initialized());
    }
    // Rounds up to whole frames: Seconds(kDt) runs one, Seconds(kDt * 2) runs two, and Seconds(0)
    // none. The platform clock and the tick advance by the same step.
    void Seconds(double s) {
        for (double t = 0; t < s; t += kDt) {
            platform.Advance_Clock(kDt);
            engine.Tick(kDt);
        }
    }
    std::vector<Ad_Progress> Progress() const {
        std::vector<Ad_Progress> p;
        for (const auto& r : reports) p.push_back(r.Progress);
        return p;
    }
};

// Samples both sides of the 2 second deadline, at about 1.9 and 2.1 seconds. The further second at
// the end would expose a callback that repeats.
TEST_F(Adverts, StartUpTakesItsDelayThenDeliversRemoteValuesAndCallsBackOnce) {
    const eng::testing::Temp_Folder folder{"remote-values"};
    const auto file = folder / "remote_config.json";
    std::ofstream(file) << R"({"progression": 3, "customer": "1", "autobend": 1})";
    Local_Advert_Settings s;
    s.Start_Up_Delay = 2.0;
    s.Remote_Config_Path = file;
    s.Remote_Overrides = {{"autobend", "0"}};
    Make(s);
    ads->Initialize([this] { ++ready_calls; });
    EXPECT_FALSE(ads->Is_Available(Ad_Format::Rewarded));
    Seconds(1.9);
    EXPECT_FALSE(ads->Is_Initialized());
    EXPECT_EQ(ready_calls, 0);
    EXPECT_EQ(ads->Remote().Find("progression"), nullptr);  // nothing before start-up completes
    Seconds(0.2);
    EXPECT_TRUE(ads->Is_Initialized());
    EXPECT_EQ(ready_calls, 1);
    // The file holds the number 3 here and the string "1" for the next key; both come back as
    // text.
    EXPECT_EQ(*ads->Remote().Find("progression"), "3");
    EXPECT_EQ(*ads->Remote().Find("customer"), "1");
    EXPECT_EQ(*ads->Remote().Find("autobend"), "0");  // the override wins
    EXPECT_TRUE(ads->Is_Available(Ad_Format::Rewarded));
    Seconds(1.0);
    EXPECT_EQ(ready_calls, 1);
}

// Runs the same rewarded show under the four policies, with a new service per case, and compares
// reports, outcome and banner state.
TEST_F(Adverts, EachPolicyEndsAShowItsOwnWay) {
    struct Case {
        Ad_Policy Policy;
        std::vector<Ad_Progress> Expected;
        const char* Outcome;
    };
    const Case cases[] = {
        {Ad_Policy::Watch, {Ad_Progress::Opened, Ad_Progress::Completed}, "completed"},
        {Ad_Policy::Close, {Ad_Progress::Opened, Ad_Progress::Closed}, "closed"},
        {Ad_Policy::Fail, {Ad_Progress::Failed}, "failed"},
        {Ad_Policy::None, {}, "dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Ad_Policy_Name(c.Policy));
        reports.clear();
        Local_Advert_Settings s;
        s.Policy = c.Policy;
        s.Start_Up_Delay = 0.1;
        Make(s);
        Ready();
        EXPECT_EQ(ads->Is_Available(Ad_Format::Rewarded),
                  c.Policy == Ad_Policy::Watch || c.Policy == Ad_Policy::Close);
        request.Set_Parameter("Feature", "Store");
        const uint64_t id = ads->Show(Ad_Format::Rewarded, request, -1);
        // Holds for the dropped show too, which gets an id and a history entry although no report
        // follows.
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(reports.empty());  // never inside the call
        // The longest simulated play is about 1.2 times the set length, so 6.5 seconds outlasts a
        // 5 second video that can run to about 6.
        Seconds(s.Rewarded_Seconds * 1.3);
        EXPECT_EQ(Progress(), c.Expected);
        for (const auto& r : reports) EXPECT_EQ(r.Show_Id, id);
        if (!reports.empty() && reports.back().Progress == Ad_Progress::Completed) {
            EXPECT_EQ(reports.back().Reward_Amount, 1);
        }
        ASSERT_FALSE(ads->History().empty());
        EXPECT_EQ(ads->History().back().Outcome, c.Outcome);
        EXPECT_EQ(*ads->History().back().Parameter("Feature"), "Store");
        ads->Show_Banner();
        EXPECT_EQ(ads->Is_Banner_Shown(), c.Policy == Ad_Policy::Watch || c.Policy == Ad_Policy::Close);
    }
}

TEST_F(Adverts, OneFullScreenAdvertAtATimeAndTheNextLoadsAfterTheReload) {
    Local_Advert_Settings s;
    s.Start_Up_Delay = 0;
    Make(s);
    // A delay of 0 does not help here: Initialize has not been called, so the show is refused and
    // its Failed report waits for the next tick.
    const uint64_t early = ads->Show(Ad_Format::Rewarded, request, -1);  // before start-up
    Seconds(kDt);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Show_Id, early);
    EXPECT_EQ(reports[0].Progress, Ad_Progress::Failed);
    Ready();
    reports.clear();
    const uint64_t first = ads->Show(Ad_Format::Rewarded, request, -1);
    const uint64_t second = ads->Show(Ad_Format::Interstitial, request, -1);
    Seconds(kDt * 2);
    ASSERT_EQ(reports.size(), 2u);
    // The refusal was queued inside Show, and Pump delivers queued reports ahead of the Opened one
    // it makes itself.
    EXPECT_EQ(reports[0].Show_Id, second);  // refused at once: the first is on screen
    EXPECT_EQ(reports[0].Progress, Ad_Progress::Failed);
    EXPECT_EQ(reports[1].Show_Id, first);
    EXPECT_EQ(reports[1].Progress, Ad_Progress::Opened);
    EXPECT_EQ(ads->Showing(), first);
    // Stops on the very frame that completes, so the check below falls inside the 1 second reload.
    // The 1000 frame limit, over 16 seconds, ends the loop if no completion comes.
    for (int i = 0; i < 1000 && reports.back().Progress != Ad_Progress::Completed; ++i) Seconds(kDt);
    EXPECT_EQ(reports.back().Progress, Ad_Progress::Completed);
    EXPECT_FALSE(ads->Is_Available(Ad_Format::Rewarded));  // the next one is still loading
    Seconds(s.Reload_Seconds + 0.05);
    EXPECT_TRUE(ads->Is_Available(Ad_Format::Rewarded));
}

TEST_F(Adverts, LengthsFollowTheSeedAlone) {
    // Returns the frame on which the video completed, or -1 if it did not within 1000 frames. Make
    // builds a new service per run, so the random sequence restarts from the seed; counting frames
    // from the show keeps runs comparable although the engine clock moves on.
    auto end_frame = [this](uint64_t seed) {
        Local_Advert_Settings s;
        s.Start_Up_Delay = 0;
        s.Seed = seed;
        Make(s);
        Ready();
        reports.clear();
        ads->Show(Ad_Format::Rewarded, request, -1);
        for (int frame = 0; frame < 1000; ++frame) {
            Seconds(kDt);
            if (!reports.empty() && reports.back().Progress == Ad_Progress::Completed)
                return frame;
        }
        return -1;
    };
    const int a = end_frame(7);
    EXPECT_GT(a, 0);
    EXPECT_EQ(end_frame(7), a);
    EXPECT_NE(end_frame(8), a);
}

// The card a player sees: a countdown, then a close button; it pays only at the countdown's end.
TEST_F(Adverts, ACardPaysOnlyWhenItsCountdownHasEndedAndThePlayerClosesIt) {
    // The policy stays at its default, Watch, which has no say in how a card ends.
    Local_Advert_Settings s;
    s.Start_Up_Delay = 0;
    s.Card_Prefab = "Advert_Card";
    Make(s);
    Ready();
    ads->Show(Ad_Format::Rewarded, request, -1);
    Seconds(kDt * 2);
    Advert_Card* card = ads->Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Progress(), std::vector<Ad_Progress>{Ad_Progress::Opened});
    ASSERT_TRUE(card->Close_Button && card->Countdown_Label);
    EXPECT_FALSE(card->Close_Button->Active_Self());
    // Five is the default Rewarded_Seconds, which Open copies into the card's countdown.
    EXPECT_EQ(card->Countdown_Label->Text, "Reward in 5");
    card->Close();  // too early: nothing happens
    Seconds(2.0);
    EXPECT_EQ(card->Countdown_Label->Text, "Reward in 3");
    // Still just the Opened report: the early Close did not end the advert.
    EXPECT_EQ(reports.size(), 1u);
    // Brings the total past 5 seconds. The advert stays up after its countdown because the card
    // waits for the player.
    Seconds(3.1);
    EXPECT_TRUE(card->Close_Button->Active_Self());
    EXPECT_EQ(card->Countdown_Label->Text, "Reward earned!");
    // Goes through the button rather than Close(), so the prefab's wiring is tested as well.
    card->Close_Button->Get_Component<Button>()->Click();
    Seconds(kDt * 2);
    EXPECT_EQ(ads->Card(), nullptr);
    EXPECT_EQ(Progress(), (std::vector<Ad_Progress>{Ad_Progress::Opened, Ad_Progress::Completed}));

    // A card taken down before its countdown ends (its scene went away) was closed early.
    reports.clear();
    // Waits out the reload, otherwise the next show would be refused with Failed and no card would
    // appear.
    Seconds(s.Reload_Seconds + 0.1);
    ads->Show(Ad_Format::Rewarded, request, -1);
    Seconds(kDt * 2);
    ASSERT_NE(ads->Card(), nullptr);
    // The service is not told about this. It finds its card gone on the next pass and, as the
    // countdown was last seen unfinished, reports Closed.
    engine.Destroy(ads->Card()->Object());
    Seconds(kDt * 2);
    EXPECT_EQ(Progress(), (std::vector<Ad_Progress>{Ad_Progress::Opened, Ad_Progress::Closed}));
}

}  // namespace
}  // namespace eng
