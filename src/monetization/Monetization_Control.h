// Monetization_Control: interstitial and rewarded-video requests, and their payouts.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace neon {

class Unlockabe_Item;

class Monetization_Control : public eng::Component {
    ENG_COMPONENT(Monetization_Control)
public:
    void Show_Interstitial_For_Level_End() { Request("Interstitial: level end"); }
    void Show_Interstitial_For_Level_Retry_Skip() { Show_Interstitial(); }
    void Show_Interstitial() { Request("Interstitial: retry or skip"); }
    void Show_RV_For_Auction() { Request("Rewarded: auction"); }
    void Show_RV_For_Item_In_Store(Unlockabe_Item&) { Request("Rewarded: item in store"); }
    void Show_RV_For_Item_In_Gameplay(Unlockabe_Item&) { Request("Rewarded: item in gameplay"); }
    void Show_RV_For_Item_On_Level_Unlock(Unlockabe_Item&) { Request("Rewarded: item on level unlock"); }
    void Show_RV_For_Coins() { Request("Rewarded: coins"); }

    // The requests made this run. No advertising service is connected yet, so a request shows
    // nothing and no reward ever arrives; each request is logged so that is visible.
    const std::vector<std::string>& Requests() const { return requests_; }

private:
    void Request(const char* what);
    std::vector<std::string> requests_;
};

}  // namespace neon
