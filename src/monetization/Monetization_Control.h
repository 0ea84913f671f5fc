// Monetization_Control: interstitial pacing, rewarded videos and their one payout each, the banner and the remote settings.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/services/Ad_Request.h"

namespace neon {

class Unlockabe_Item;

// Talks to the engine's advert service. Every request goes through the service; the outcome of
// a rewarded video comes back at a frame boundary and is paid at the end of that frame
// (RV_Watched), once per request, to the receiver of the request's reason.
class Monetization_Control : public eng::Component {
    ENG_COMPONENT(Monetization_Control)
public:
    // The reason of a rewarded video.
    enum class e_RV_State { None = 0, Auction = 1, Store = 2, Unlock = 3, Coins = 4, Gameplay = 5 };
    static const char* RV_State_Name(e_RV_State state);

    // The item of the pending Store, Unlock or Gameplay video (null once paid, or if destroyed).
    eng::Ref<Unlockabe_Item> RV_Store_Item;
    // The reason of the pending rewarded video; None when no video can pay.
    e_RV_State RV_State = e_RV_State::None;
    // Seconds of real time since start when the last interstitial request passed the interval test.
    double Last_Interstitial_Show_Time = 0;
    // Made when the component starts and reused for every request.
    eng::Ad_Request Rewarded_Ad_Request;
    eng::Ad_Request Interstitial_Ad_Request;

    void Start() override;

    // The provider's minimum interval between interstitials, in seconds.
    float Interstitial_Interval() const;
    // The active level list's number, in decimal.
    std::string Progression_Index() const;

    // --- interstitials ---
    void Show_Interstitial_For_Level_End() { Show_Interstitial(); }
    void Show_Interstitial_For_Section_End() { Show_Interstitial(); }
    void Show_Interstitial_For_Level_Retry_Skip() { Show_Interstitial(); }
    // Asks for an interstitial if the interval since the last one has passed (else does nothing).
    void Show_Interstitial();
    // The last request that passed lies more than the interval back (strictly).
    bool Is_Interstitial_Interval_OK() const;

    // --- rewarded videos ---
    void Show_RV_For_Auction() { Show_RV(e_RV_State::Auction); }
    void Show_RV_For_Item_In_Store(Unlockabe_Item& item);
    void Show_RV_For_Item_In_Gameplay(Unlockabe_Item& item);
    void Show_RV_For_Item_On_Level_Unlock(Unlockabe_Item& item);
    void Show_RV_For_Coins() { Show_RV(e_RV_State::Coins); }
    // Asks for a rewarded video for `state`; it replaces any video still pending.
    void Show_RV(e_RV_State state);
    // Whether the provider has a rewarded video ready now (for offers that want to say so).
    bool Is_Rewarded_Video_Available() const;

    // --- provider callbacks ---
    void On_Ads_Initialized();
    // The rewarded video of show `show_id` has paid out (reward amount and type as the provider says).
    void On_RewardedAd_Watched(const std::string& ad_unit_id, int reward_amount, uint64_t show_id);

private:
    void On_Interstitial_Report(const eng::Ad_Report& report);
    void On_Rewarded_Report(const eng::Ad_Report& report);
    // Waits until the end of the frame, then pays `state` (to `item` for the item reasons).
    eng::Routine RV_Watched(e_RV_State state, eng::Ref<Unlockabe_Item> item);
    void Dispatch(e_RV_State state, Unlockabe_Item* item);
    // Level and "Progression" of a request, the rest of its parameters cleared.
    void Prepare(eng::Ad_Request& request) const;

    uint64_t rv_show_ = 0;  // the show whose reward may still pay (0: none)
};

}  // namespace neon
