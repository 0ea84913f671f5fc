/*
 * Runs the real main scene on simulated time and checks how advert requests, payouts and remote
 * settings behave together. A test sets config before the boot that should use it, asks for
 * adverts through the click handlers or Monetization_Control, then advances frames or seconds
 * until the outcome has arrived. Results are read from four places: the local advert service's
 * history for what was asked, the analytics recorder for what was reported, the log for refusals
 * and failures, and the game objects for what was paid. Asking and outcome are separate moments,
 * so an expectation placed before the frames advance tests something different from one placed
 * after them.
 */
#include "monetization/Monetization_Control.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Main_Game_Control.h"
#include "engine/scene/Scene_Object.h"
#include "core/Level_List.h"
#include "items/Store_Item.h"
#include "monetization/Monetization_Test_Fixture.h"
#include "ui/Not_Enough_Coins_Popup_Control.h"
#include "ui/UI_Control.h"

namespace neon::test {
namespace {

using S = Unlockabe_Item::e_Item_State;
using Reason = Monetization_Control::e_RV_State;

struct Monetization : Monetization_Fixture {
    // Counts requests rather than adverts seen: an interstitial that failed to load is in the
    // history as well.
    long Interstitials() {
        const auto& shows = Local_Ads(Engine()).History();
        return std::count_if(shows.begin(), shows.end(),
                             [](const auto& s) { return s.Format == eng::Ad_Format::Interstitial; });
    }
    // Needs at least one request in the history, since back() on an empty one is undefined.
    const eng::Local_Advert_Service::Shown& Last_Show() { return Local_Ads(Engine()).History().back(); }
    size_t Rewards() { return Count_Events("ad", "reward_received"); }
    Unlockabe_Item& Rainbow() { return Content_Item("Rainbow_Painter"); }
};

// Last_Interstitial_Show_Time starts at 0, so the start of the game counts like an interstitial
// and the first request has to wait a full interval too.
TEST_F(Monetization, InterstitialsKeepTheirIntervalOnRealTimeAndOneShowsPerMoment) {
    Boot_Ready();
    Ads().Show_Interstitial_For_Level_End();  // just after start: inside the first interval
    Frames(2);
    EXPECT_EQ(Interstitials(), 0);
    EXPECT_EQ(Count_Events("event", "Interstitial_Ad_Show"), 0u);

    Seconds(Ads().Interstitial_Interval());
    const double now = Engine().Get_Time().Real_Time;
    // The time is set by hand to stand on both sides of the limit: exactly one interval back is
    // refused, 0.01 seconds more is accepted.
    Ads().Last_Interstitial_Show_Time = now - Ads().Interstitial_Interval();
    EXPECT_FALSE(Ads().Is_Interstitial_Interval_OK());  // strictly longer than the interval
    Ads().Last_Interstitial_Show_Time = now - Ads().Interstitial_Interval() - 0.01;
    EXPECT_TRUE(Ads().Is_Interstitial_Interval_OK());

    // A skip asks twice in the same moment (its own button and the stage's Next): one advert.
    Ads().Show_Interstitial_For_Level_Retry_Skip();
    // No frame runs between the two requests. The first moved Last_Interstitial_Show_Time to now,
    // so the second sees zero seconds passed and is dropped.
    Ads().Show_Interstitial_For_Section_End();
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(Ads().Last_Interstitial_Show_Time, now);
    EXPECT_EQ(Last_Show().Placement, "Interstitial");
    EXPECT_EQ(Last_Show().Request_Level, Orv::Game_Control->Current_Level_Index);
    EXPECT_EQ(Last_Show().Level, -1);
    // The number of the level list active when asked. The remote values have been applied by now
    // and put the game on list 3; before that the parameter would read 1.
    EXPECT_EQ(*Last_Show().Parameter("Progression"), "3");
    // "Shown" is reported when the advert is on screen, not when it is asked for.
    EXPECT_EQ(Count_Events("event", "Interstitial_Ad_Show"), 0u);
    Frames(1);
    EXPECT_EQ(Count_Events("event", "Interstitial_Ad_Show"), 1u);
    EXPECT_EQ(Count_Events("ad", "show"), 1u);

    // Stops about a second short of the interval, so this request is refused. The further 1.1
    // seconds pass the limit, and a refused request must not have restarted the interval.
    Seconds(Ads().Interstitial_Interval() - 1.0f);
    Ads().Show_Interstitial();
    EXPECT_EQ(Interstitials(), 1);
    Seconds(1.1);
    Ads().Show_Interstitial();
    EXPECT_EQ(Interstitials(), 2);
}

TEST_F(Monetization, AnInterstitialThatFailsToLoadIsNotReportedAsShown) {
    config.Ads = eng::Ad_Policy::Fail;
    Boot_Ready();
    // The extra 0.1 is needed because the interval must be exceeded, not just reached.
    Seconds(Ads().Interstitial_Interval() + 0.1);
    Ads().Show_Interstitial();
    Frames(3);
    // The request did go out and used up the interval test; only the report of a shown advert must
    // be missing.
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(Last_Show().Outcome, "failed");
    EXPECT_EQ(Count_Events("event", "Interstitial_Ad_Show"), 0u);
    EXPECT_TRUE(Logged("Interstitial failed to load"));
}

// Sends every paying reason through its click handler and a full video, then repeats the
// provider's callback to prove that one show pays once.
TEST_F(Monetization, EachReasonPaysItsReceiverExactlyOnce) {
    Boot_Ready();
    Main_Game_Control& main = *Orv::Main_Game_Control;
    Game_Control& game = *Orv::Game_Control;
    Not_Enough_Coins_Popup_Control& popup = *Orv::UI_Control->Not_Enough_Coins_Popup_Control;
    Store_Item& rainbow = dynamic_cast<Store_Item&>(Rainbow());
    // The Store case proves nothing unless the item starts locked behind a video.
    ASSERT_EQ(rainbow.State, S::Watch_Ads_Locked);

    // Name is also the expected RV_State_Name and part of the expected log line, so it must match
    // both exactly.
    struct Case {
        const char* Name;
        std::function<void()> Click;
        std::function<void()> Check;
    };
    // The order matters, because the cases share one boot and one item: Store leaves the item
    // In_Use for those after it. Auction and Unlock have no check of their own and rely on the
    // common ones in the loop.
    const Case cases[] = {
        {"Coins",
         [&] {
             // With 10 coins and an offer of 250, one payout gives 260; a second one would give
             // 510.
             game.Coins = 10;
             popup.Show_Offer(250);
             main.Watch_Ads_Clicked_On_Not_Enough_Coins_Popup();
         },
         [&] {
             EXPECT_EQ(game.Coins, 260);
             EXPECT_FALSE(popup.Object().Active_Self());
         }},
        {"Store", [&] { main.Watch_Ads_Clicked_For_Item_In_Store(rainbow); },
         [&] { EXPECT_EQ(rainbow.State, S::In_Use); }},
        {"Gameplay",
         [&] {
             // The Store case has already unlocked this item, so it is locked again to make the
             // Gameplay payout visible.
             rainbow.State = S::Watch_Ads_Locked;
             main.Watch_Ads_Clicked_For_Item_In_Gameplay(rainbow);
         },
         [&] { EXPECT_EQ(rainbow.State, S::In_Use); }},
        {"Auction", [&] { main.Best_Offer_Clicked_In_Auction(); }, [] {}},
        {"Unlock", [&] { main.Watch_Ads_Clicked_For_Item_On_Level_Unlock(rainbow); }, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const size_t rewards = Rewards();
        c.Click();
        EXPECT_EQ(Monetization_Control::RV_State_Name(Ads().RV_State), std::string(c.Name));
        // The id is taken while this show is the latest, to replay its reward after it has been
        // paid.
        const uint64_t show = Last_Show().Id;
        Until_Video_Ends();
        EXPECT_EQ(Rewards(), rewards + 1);
        // The count covers the whole log, and one is right because each reason occurs in a single
        // case.
        EXPECT_EQ(Engine().Log().Count(std::string("Rewarded video watched: ") + c.Name + " (reward 1)"), 1u);
        c.Check();
        // The provider repeats the reward: nothing more is paid, and the state has reset.
        EXPECT_EQ(Ads().RV_State, Reason::None);
        const int coins = game.Coins;
        Ads().On_RewardedAd_Watched("local-rewarded", 1, show);
        // A payout waits for the end of a frame, so a repeat that was wrongly accepted would show
        // only after frames have run.
        Frames(2);
        EXPECT_EQ(Rewards(), rewards + 1);
        EXPECT_EQ(game.Coins, coins);
        Seconds(1.1);  // the next video loads
    }
}

// Neither outcome may pay: the coins stay at 10, the offer stays open for another try, and the
// pending reason is reset.
TEST_F(Monetization, AClosedVideoPaysNothingAndAFailedOneSaysSo) {
    struct Case {
        eng::Ad_Policy Policy;
        const char* Line;
    };
    for (const Case& c :
         {Case{eng::Ad_Policy::Close, "Rewarded video closed before its end: no reward (Coins)"},
          Case{eng::Ad_Policy::Fail, "Rewarded video failed to load: no reward (Coins)"}}) {
        SCOPED_TRACE(eng::Ad_Policy_Name(c.Policy));
        config.Ads = c.Policy;
        // Each policy gets its own boot, which is why the popup is looked up inside the loop and
        // the event counts below start from zero.
        Boot_Ready();
        Not_Enough_Coins_Popup_Control& popup = *Orv::UI_Control->Not_Enough_Coins_Popup_Control;
        Orv::Game_Control->Coins = 10;
        popup.Show_Offer(250);
        Orv::Main_Game_Control->Watch_Ads_Clicked_On_Not_Enough_Coins_Popup();
        Until_Video_Ends();
        EXPECT_EQ(Orv::Game_Control->Coins, 10);
        EXPECT_TRUE(popup.Object().Active_Self());
        EXPECT_EQ(Rewards(), 0u);
        EXPECT_TRUE(Logged(c.Line));
        EXPECT_EQ(Ads().RV_State, Reason::None);
        // This event marks the request, not the playback, so it counts 1 even when the video
        // failed to load. Interstitial_Ad_Show, by contrast, waits until the advert is on screen.
        EXPECT_EQ(Count_Events("event", "Rewarded_Ad_Show"), 1u);
    }
}

TEST_F(Monetization, ALateRewardForAReplacedRequestPaysNothingUnderTheNewReason) {
    Boot_Ready();
    Orv::Main_Game_Control->Watch_Ads_Clicked_For_Item_In_Store(Rainbow());
    // The id must be saved before the next request takes its place as the last show.
    const uint64_t store_video = Last_Show().Id;
    Frames(1);
    Orv::Game_Control->Coins = 10;
    Orv::UI_Control->Not_Enough_Coins_Popup_Control->Show_Offer(250);
    Orv::Main_Game_Control->Watch_Ads_Clicked_On_Not_Enough_Coins_Popup();
    EXPECT_EQ(Ads().RV_State, Reason::Coins);
    // RV_State now says Coins while this id belongs to the store video. A payout that looked only
    // at the state would raise the coins from 10 to 260 for the wrong video.
    Ads().On_RewardedAd_Watched("local-rewarded", 1, store_video);  // the store video pays late
    Until_Video_Ends();
    EXPECT_EQ(Orv::Game_Control->Coins, 10);
    EXPECT_EQ(Rainbow().State, S::Watch_Ads_Locked);
    // Zero covers both requests: the coins video does not pay within this time either.
    EXPECT_EQ(Rewards(), 0u);
}

// One Ad_Request object serves all rewarded videos, so a parameter set for the store item would
// leak into the auction request if it were not cleared in between.
TEST_F(Monetization, RequestParametersBelongToOneRequest) {
    Boot_Ready();
    Orv::Main_Game_Control->Watch_Ads_Clicked_For_Item_In_Store(Rainbow());
    EXPECT_EQ(*Last_Show().Parameter("Feature"), "Store");
    EXPECT_EQ(*Last_Show().Parameter("Item"), "Rainbow_Painter");
    Until_Video_Ends();
    Seconds(1.1);
    Orv::Main_Game_Control->Best_Offer_Clicked_In_Auction();
    const auto& auction = Last_Show();
    EXPECT_EQ(auction.Placement, "Rewarded");
    EXPECT_EQ(*auction.Parameter("Feature"), "3X_Coins");
    EXPECT_EQ(auction.Parameter("Item"), nullptr);  // not the store video's item
    EXPECT_EQ(*auction.Parameter("Progression"), "3");
    EXPECT_EQ(auction.Request_Level, Orv::Game_Control->Current_Level_Index);
    // The payout of the store video released the item, and the auction request has none to set.
    EXPECT_EQ(Ads().RV_Store_Item.Get(), nullptr);
}

// Calls Monetization_Control directly, without the click handlers, to pin down the parameters each
// reason sends.
TEST_F(Monetization, EachReasonNamesItsFeatureAndItsItem) {
    Boot_Ready();
    Unlockabe_Item& item = Rainbow();
    struct Case {
        std::function<void()> Ask;
        Reason State;
        const char* Feature;
        const char* Item;  // null: no "Item" parameter
    };
    const Case cases[] = {
        {[&] { Ads().Show_RV_For_Auction(); }, Reason::Auction, "3X_Coins", nullptr},
        {[&] { Ads().Show_RV_For_Item_In_Store(item); }, Reason::Store, "Store", "Rainbow_Painter"},
        {[&] { Ads().Show_RV_For_Item_On_Level_Unlock(item); }, Reason::Unlock, "Unlock", "Rainbow_Painter"},
        {[&] { Ads().Show_RV_For_Coins(); }, Reason::Coins, "Extra_Coins", nullptr},
        {[&] { Ads().Show_RV_For_Item_In_Gameplay(item); }, Reason::Gameplay, "Gameplay", "Rainbow_Painter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Feature);
        const size_t shows = Count_Events("event", "Rewarded_Ad_Show");
        c.Ask();
        EXPECT_EQ(Ads().RV_State, c.State);
        EXPECT_EQ(Last_Show().Placement, "Rewarded");
        EXPECT_EQ(Last_Show().Level, -1);
        // Stops the test here if the parameter is missing, since the next line dereferences the
        // pointer.
        ASSERT_TRUE(Last_Show().Parameter("Feature"));
        EXPECT_EQ(*Last_Show().Parameter("Feature"), c.Feature);
        const std::string* named = Last_Show().Parameter("Item");
        if (c.Item) {
            ASSERT_TRUE(named);
            EXPECT_EQ(*named, c.Item);
        } else {
            EXPECT_EQ(named, nullptr);
        }
        // No frame has run since the request, so the event must be recorded at the moment of
        // asking.
        EXPECT_EQ(Count_Events("event", "Rewarded_Ad_Show"), shows + 1);
        // Lets the video finish so that the next case does not replace one still pending.
        Until_Video_Ends();
        Seconds(1.1);  // the next video loads
    }
}

// The pending offer holds the item through a Ref, which reads null once the object is destroyed;
// the payout has to test it before unlocking.
TEST_F(Monetization, AnItemDestroyedBeforeItsRewardIsNotTouched) {
    Boot_Ready();
    eng::Scene_Object& o = Engine().Create_Object("Short_Lived", &Orv::Game_Elements_Control->Object());
    Store_Item& item = o.Add_Component<Store_Item>();
    item.State = S::Watch_Ads_Locked;
    Orv::Main_Game_Control->Watch_Ads_Clicked_For_Item_In_Gameplay(item);
    Frames(1);
    Engine().Destroy(o);
    Until_Video_Ends();
    EXPECT_TRUE(Logged("Rewarded video: the item of the Gameplay offer is gone; nothing to unlock"));
    // The video was watched to its end, so the reward is still recorded; only the unlocking is
    // left out.
    EXPECT_EQ(Rewards(), 1u);
}

// Uses Boot instead of Boot_Ready to see the game both before and after the remote values arrive.
TEST_F(Monetization, RemoteSettingsReachTheGameOnceTheProviderIsReady) {
    Remote_Config_Text(R"({"progression": 2, "customer": 1, "autobend": 0})");
    Boot();
    Frames(1);
    Game_Control& game = *Orv::Game_Control;
    EXPECT_EQ(game.Current_Level_List_Index, 1);  // the editor's list until the values arrive
    EXPECT_TRUE(game.Auto_Bend);
    EXPECT_FALSE(Engine().Ads().Is_Banner_Shown());
    // A request made before the provider is ready carries the list active at that moment, here 1,
    // not the one the remote values choose later.
    Orv::Main_Game_Control->Best_Offer_Clicked_In_Auction();
    EXPECT_EQ(*Last_Show().Parameter("Progression"), "1");
    Seconds(1.0);
    ASSERT_TRUE(Engine().Ads().Is_Initialized());
    EXPECT_EQ(game.Current_Level_List_Index, 3);
    // List numbers start at 1 and the vector at 0, so list 3 is element 2.
    EXPECT_EQ(game.Levels, game.Level_Lists[2]->List);
    EXPECT_TRUE(game.Show_Customers);
    EXPECT_FALSE(game.Auto_Bend);
    EXPECT_TRUE(Engine().Ads().Is_Banner_Shown());
    EXPECT_TRUE(Logged("AUDOTBEN: False"));
}

// The provider may send a whole number as text; it is read as any integer is, with its sign and the
// spaces around it.
TEST_F(Monetization, AWholeNumberSentAsTextIsTakenWithItsSignAndSpaces) {
    Remote_Config_Text(R"({"progression": " 2", "customer": "+1", "autobend": "0 "})");
    Boot_Ready();
    // "+1" and "0 " must be read as 1 and 0. Both differ from the defaults 0 and 1, so the flags
    // change only if the texts were accepted.
    EXPECT_TRUE(Orv::Game_Control->Show_Customers);
    EXPECT_FALSE(Orv::Game_Control->Auto_Bend);
    // Read logs a line with this prefix for each value it rejects. Finding none also covers " 2",
    // whose effect on the level list could not be told from the default's.
    for (const auto& line : Engine().Log().Lines())
        EXPECT_EQ(line.Text.find("Remote config:"), std::string::npos) << line.Text;
}

TEST_F(Monetization, BadRemoteValuesAreLoggedAndKeepTheirDefaults) {
    struct Case {
        std::optional<std::string> Text;  // none: no file at all
        std::vector<std::string> Lines;
    };
    // A thousand digits overflow an int, so the value counts as not a whole number; the log quotes
    // the first 80 bytes and the full size.
    const std::string long_value(1000, '7');
    // Lines names the messages to look for, not all that appear: with no file, for instance, the
    // other two settings are missing as well. No case holds a valid customer or autobend, so the
    // same two defaults are expected after each.
    const Case cases[] = {
        {std::nullopt, {"Remote config: no value for \"progression\"; default 1 kept"}},
        {"{not json", {"Remote config: no value for \"autobend\"; default 1 kept"}},
        {R"({"progression": 9, "customer": "yes", "autobend": 1.5})",
         {"Remote config: \"progression\" = 9 is outside 1 to 3; default 1 kept",
          "Remote config: \"customer\" is not a whole number (\"yes\"); default 0 kept",
          "Remote config: \"autobend\" is not a whole number (\"1.5\"); default 1 kept"}},
        {R"({"progression": 3, "customer": [1], "autobend": -1})",
         {"Remote config: no value for \"customer\"; default 0 kept",
          "Remote config: \"autobend\" = -1 is outside 0 to 1; default 1 kept"}},
        // Values from the network are echoed escaped and cut, so that they cannot forge or flood lines.
        {R"({"customer": "1\nwarning: forged", "autobend": ")" + long_value + R"("})",
         {"Remote config: \"customer\" is not a whole number (\"1\\nwarning: forged\"); default 0 kept",
          "Remote config: \"autobend\" is not a whole number (\"" + long_value.substr(0, 80) +
              "... (1000 bytes)\"); default 1 kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text ? *c.Text : "(no file)");
        if (c.Text)
            Remote_Config_Text(*c.Text);
        else
            config.Remote_Config_Path = "/nonexistent/remote_config.json";
        Boot_Ready();
        for (const std::string& line : c.Lines) EXPECT_TRUE(Logged(line)) << line;
        EXPECT_FALSE(Orv::Game_Control->Show_Customers);
        EXPECT_TRUE(Orv::Game_Control->Auto_Bend);
        EXPECT_EQ(Orv::Game_Control->Current_Level_List_Index, 3);  // every list number picks the third
    }
}

TEST_F(Monetization, ACommandLineAutobendWinsOverTheRemoteOne) {
    config.Auto_Bend = 0;
    Boot();
    EXPECT_FALSE(Orv::Game_Control->Auto_Bend);  // from the first frame
    // Starts the game a second time and runs it past the arrival of the remote values, the moment
    // at which the command line's choice could be overwritten.
    Boot_Ready();
    Frames(1);
    EXPECT_FALSE(Orv::Game_Control->Auto_Bend);
}

}  // namespace
}  // namespace neon::test
