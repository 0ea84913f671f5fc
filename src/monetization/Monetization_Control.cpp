/*
 * Shows interstitial and rewarded adverts through the engine's ad provider and turns a watched
 * video into its reward. Start wires the report callbacks and initialises the provider, whose
 * completion brings up the banner and applies the remote configuration to the game. For a rewarded
 * video, Show_RV stores the reason, the item and the show id, and the provider's report is matched
 * against that id. A matching completion clears the pending request and starts a routine that pays
 * through Main_Game_Control at the end of the frame. Only one rewarded request is pending at a
 * time, and a newer one replaces it.
 */
#include "monetization/Monetization_Control.h"

#include "core/Game_Control.h"
#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "items/Unlockabe_Item.h"
#include "monetization/Analytics_Control.h"
#include "monetization/Remote_Config.h"

namespace neon {

// Lists no fields, so nothing of this component is described to the engine here.
void Monetization_Control::Describe(eng::Field_List<Monetization_Control>&) {}
ENG_REGISTER_COMPONENT(Monetization_Control);

const char* Monetization_Control::RV_State_Name(e_RV_State state) {
    switch (state) {
        case e_RV_State::None: return "None";
        case e_RV_State::Auction: return "Auction";
        case e_RV_State::Store: return "Store";
        case e_RV_State::Unlock: return "Unlock";
        case e_RV_State::Coins: return "Coins";
        case e_RV_State::Gameplay: return "Gameplay";
    }
    // Reached only by a value outside the enumerators; the switch has no default, which lets a
    // compiler warn when a new state is not handled.
    return "None";
}

void Monetization_Control::Start() {
    // The provider may outlive this component: its callbacks reach it through a weak handle.
    const eng::Ref<Monetization_Control> self = this;
    Rewarded_Ad_Request.On_Report = [self](const eng::Ad_Report& r) {
        if (Monetization_Control* m = self.Get())
            m->On_Rewarded_Report(r);
    };
    // Both requests are fully set up before Initialize is called below, so no report can find a
    // request without its callback.
    Rewarded_Ad_Request.Analytics_Events = true;
    Rewarded_Ad_Request.Placement = "Rewarded";
    Interstitial_Ad_Request.On_Report = [self](const eng::Ad_Report& r) {
        if (Monetization_Control* m = self.Get())
            m->On_Interstitial_Report(r);
    };
    Interstitial_Ad_Request.Analytics_Events = true;
    Interstitial_Ad_Request.Placement = "Interstitial";
    Get_Engine().Ads().Initialize([self] {
        if (Monetization_Control* m = self.Get())
            m->On_Ads_Initialized();
    });
}

float Monetization_Control::Interstitial_Interval() const {
    return Get_Engine().Ads().Interstitial_Interval();
}

std::string Monetization_Control::Progression_Index() const {
    // Mirrors Analytics_Control's value, including the fallback of 1, without depending on that
    // component being present.
    return std::to_string(Orv::Game_Control ? Orv::Game_Control->Current_Level_List_Index : 1);
}

void Monetization_Control::Prepare(eng::Ad_Request& request) const {
    // Parameters belong to one request: nothing of an earlier one is carried into this one.
    request.Clear_Parameters();
    // Level and progression are read anew for each request, because the request objects are
    // reused. Callers must add their own parameters after Prepare, or the clearing above would
    // remove them.
    request.Level = Orv::Game_Control ? Orv::Game_Control->Current_Level_Index : 0;
    request.Set_Parameter("Progression", Progression_Index());
}

// --- start-up ---

void Monetization_Control::On_Ads_Initialized() {
    eng::Engine& engine = Get_Engine();
    // The banner does not depend on the game object; the configuration below is applied only if
    // one exists at this moment.
    engine.Ads().Show_Banner();
    const Remote_Config config = Remote_Config::From(engine.Ads().Remote(), engine.Log());
    if (Game_Control* game = Orv::Game_Control) {
        game->Set_Level_List(config.progression);
        game->Set_Show_Customers(config.customer);
        game->Set_Auto_Bend(config.autobend);
    }
}

// --- interstitials ---

bool Monetization_Control::Is_Interstitial_Interval_OK() const {
    // The comparison is strict. With an interval of 30 and the last show at 100, a request at 130
    // is refused and one at 130.5 passes.
    return Last_Interstitial_Show_Time < Get_Engine().Get_Time().Real_Time - Interstitial_Interval();
}

void Monetization_Control::Show_Interstitial() {
    if (!Is_Interstitial_Interval_OK())
        return;
    // Stamped as the test passes, so a second request in the same moment (a skip that asks
    // twice) is refused and one interstitial shows, not two.
    Last_Interstitial_Show_Time = Get_Engine().Get_Time().Real_Time;
    // The stamp above marks the request, not the advert's appearance, and a failed report does not
    // take it back, so the interval also runs after a failure.
    Prepare(Interstitial_Ad_Request);
    Get_Engine().Ads().Show(eng::Ad_Format::Interstitial, Interstitial_Ad_Request, -1);
    // The "shown" event follows when the provider reports the advert on screen.
}

void Monetization_Control::On_Interstitial_Report(const eng::Ad_Report& report) {
    // Analytics counts an interstitial only once it has opened; progress values other than Opened
    // and Failed are ignored.
    if (report.Progress == eng::Ad_Progress::Opened) {
        if (Orv::Analytics_Control)
            Orv::Analytics_Control->Send_Interstitial_Ad_Show();
    } else if (report.Progress == eng::Ad_Progress::Failed) {
        Get_Engine().Log().Info("Interstitial failed to load");
    }
}

// --- rewarded videos ---

void Monetization_Control::Show_RV_For_Item_In_Store(Unlockabe_Item& item) {
    // The item must be stored before Show_RV, which reads it for the "Item" parameter and keeps it
    // for the payout. The two methods below follow the same order.
    RV_Store_Item = &item;
    Show_RV(e_RV_State::Store);
}

void Monetization_Control::Show_RV_For_Item_In_Gameplay(Unlockabe_Item& item) {
    RV_Store_Item = &item;
    Show_RV(e_RV_State::Gameplay);
}

void Monetization_Control::Show_RV_For_Item_On_Level_Unlock(Unlockabe_Item& item) {
    RV_Store_Item = &item;
    Show_RV(e_RV_State::Unlock);
}

bool Monetization_Control::Is_Rewarded_Video_Available() const {
    // Show_RV does not ask this itself, so a caller that wants to offer a video only when one is
    // ready has to check first.
    return Get_Engine().Ads().Is_Available(eng::Ad_Format::Rewarded);
}

void Monetization_Control::Show_RV(e_RV_State state) {
    Prepare(Rewarded_Ad_Request);
    // These three states pay out a particular item; Auction and Coins do not. Dispatch repeats the
    // same test, so a new state with an item has to be added in both places.
    const bool with_item =
        state == e_RV_State::Store || state == e_RV_State::Unlock || state == e_RV_State::Gameplay;
    if (!with_item)
        RV_Store_Item = nullptr;  // an item of an earlier request is not this one's
    // Stays null for None, in which case no "Feature" parameter is set.
    const char* feature = nullptr;
    switch (state) {
        case e_RV_State::Auction: feature = "3X_Coins"; break;
        case e_RV_State::Store: feature = "Store"; break;
        case e_RV_State::Unlock: feature = "Unlock"; break;
        case e_RV_State::Coins: feature = "Extra_Coins"; break;
        case e_RV_State::Gameplay: feature = "Gameplay"; break;
        case e_RV_State::None: break;
    }
    if (feature)
        Rewarded_Ad_Request.Set_Parameter("Feature", feature);
    if (with_item && RV_Store_Item)
        Rewarded_Ad_Request.Set_Parameter("Item", RV_Store_Item->Get_Item_Name());
    RV_State = state;
    // The returned id ties later reports to this request. If show 7 is replaced by show 8, a
    // completion for 7 no longer matches and pays nothing.
    rv_show_ = Get_Engine().Ads().Show(eng::Ad_Format::Rewarded, Rewarded_Ad_Request, -1);
    if (Orv::Analytics_Control)
        Orv::Analytics_Control->Send_Rewarded_Ad_Show();
}

void Monetization_Control::On_Rewarded_Report(const eng::Ad_Report& report) {
    switch (report.Progress) {
        // The show event was already sent by Show_RV at the request, unlike for interstitials, so
        // opening adds nothing.
        case eng::Ad_Progress::Opened: return;
        case eng::Ad_Progress::Completed:
            On_RewardedAd_Watched(report.Ad_Unit_Id, report.Reward_Amount, report.Show_Id);
            return;
        case eng::Ad_Progress::Closed:
        case eng::Ad_Progress::Failed:
            // Logged before the reset below, which would otherwise turn the reason into "None".
            Get_Engine().Log().Info(
                std::string("Rewarded video ") +
                (report.Progress == eng::Ad_Progress::Closed ? "closed before its end" : "failed to load") +
                ": no reward (" + RV_State_Name(RV_State) + ")");
            // That request is over: nothing of it may pay later.
            if (report.Show_Id == rv_show_) {
                // Cleared only when the ids match, so the end of an older video leaves a newer
                // request waiting for its reward.
                rv_show_ = 0;
                RV_State = e_RV_State::None;
                RV_Store_Item = nullptr;
            }
            return;
    }
}

void Monetization_Control::On_RewardedAd_Watched(const std::string& ad_unit_id, int reward_amount,
                                                 uint64_t show_id) {
    // One payout per request: a repeated reward, or a late one for a video that a newer request
    // replaced, pays nothing (and never under the newer request's reason).
    if (show_id == 0 || show_id != rv_show_ || RV_State == e_RV_State::None) {
        Get_Engine().Log().Info("Rewarded video reward from " + ad_unit_id +
                                " ignored: no request waits for it");
        return;
    }
    // State and item are copied out before the fields are cleared, because the payout runs later
    // and a new request may have filled the fields by then.
    const e_RV_State state = RV_State;
    const eng::Ref<Unlockabe_Item> item = RV_Store_Item;
    // Clearing before the routine starts means a second completion for the same show is refused at
    // once, even while the first payout is still waiting for the end of the frame.
    rv_show_ = 0;
    RV_State = e_RV_State::None;
    RV_Store_Item = nullptr;
    Get_Engine().Log().Info(std::string("Rewarded video watched: ") + RV_State_Name(state) + " (reward " +
                            std::to_string(reward_amount) + ")");
    // The reward amount appears only in the log; what is paid depends on the state and the item.
    Start_Routine(RV_Watched(state, item));
}

// Both parameters are taken by value so that the suspended coroutine owns them; references to the
// caller's locals would dangle after the first suspension. The item travels as a handle and is
// turned into a pointer only after the wait.
eng::Routine Monetization_Control::RV_Watched(e_RV_State state, eng::Ref<Unlockabe_Item> item) {
    // The reward changes game state only at the end of the frame, never inside the provider's callback.
    co_await eng::End_Of_Frame{};
    Dispatch(state, item.Get());
}

void Monetization_Control::Dispatch(e_RV_State state, Unlockabe_Item* item) {
    Main_Game_Control* main = Orv::Main_Game_Control;
    const bool needs_item =
        state == e_RV_State::Store || state == e_RV_State::Unlock || state == e_RV_State::Gameplay;
    // The item may have gone between request and payout. The cases below then skip the unlock, and
    // this warning records why.
    if (needs_item && !item)
        Get_Engine().Log().Warning(std::string("Rewarded video: the item of the ") + RV_State_Name(state) +
                                   " offer is gone; nothing to unlock");
    // Without a Main_Game_Control nothing is paid, and the state is not kept for a later attempt.
    if (main) {
        switch (state) {
            case e_RV_State::Auction: main->RV_Completed_For_Auction(); break;
            case e_RV_State::Store:
                if (item)
                    main->RV_Completed_For_Item_In_Store(*item);
                break;
            case e_RV_State::Unlock:
                if (item)
                    main->RV_Completed_For_Item_On_Level_Unlock(*item);
                break;
            case e_RV_State::Coins: main->RV_Completed_For_Coins(); break;
            case e_RV_State::Gameplay:
                if (item)
                    main->RV_Completed_For_Item_In_Gameplay(*item);
                break;
            case e_RV_State::None: break;
        }
    }
    // Sent whether or not a reward was granted: the event counts videos watched, so a vanished
    // item still produces it.
    if (Orv::Analytics_Control)
        Orv::Analytics_Control->Send_Rewarded_Ad_Watched();
}

}  // namespace neon
