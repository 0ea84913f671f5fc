// Not_Enough_Coins_Popup_Control: offers the missing coins of a refused purchase for a rewarded video.
#pragma once

#include <functional>

#include "engine/scene/Scene_Object.h"

namespace neon {

class Not_Enough_Coins_Popup_Control : public eng::Component {
    ENG_COMPONENT(Not_Enough_Coins_Popup_Control)
public:
    int Offer_Amount = 500;                   // coins granted for the video
    std::function<void()> Ad_Watch_Callback;  // run once after the grant (a retried purchase), then cleared

    // Shows the popup; the callback set by an earlier offer stays set.
    void Show_Offer(int amount);
    void Show_Offer(int amount, std::function<void()> callback);
    void Hide_Offer() { Object().Set_Active(false); }
    void Watch_Ads_Clicked();
    // The video has paid out: grant the coins, click, run the callback once and clear it, hide.
    void Give_Coins();
};

}  // namespace neon
