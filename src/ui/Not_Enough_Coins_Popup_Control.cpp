#include "ui/Not_Enough_Coins_Popup_Control.h"

#include "core/Game_Control.h"
#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "ui/Audio_Control.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Not_Enough_Coins_Popup_Control::Describe(eng::Field_List<Not_Enough_Coins_Popup_Control>& f) {
    f("Offer_Amount", &Not_Enough_Coins_Popup_Control::Offer_Amount);
    f.Operation("Hide_Offer", &Not_Enough_Coins_Popup_Control::Hide_Offer);
    f.Operation("Watch_Ads_Clicked", &Not_Enough_Coins_Popup_Control::Watch_Ads_Clicked);
}
ENG_REGISTER_COMPONENT(Not_Enough_Coins_Popup_Control);

void Not_Enough_Coins_Popup_Control::Show_Offer(int amount) {
    Offer_Amount = amount;
    Object().Set_Active(true);
}

void Not_Enough_Coins_Popup_Control::Show_Offer(int amount, std::function<void()> callback) {
    Offer_Amount = amount;
    Ad_Watch_Callback = std::move(callback);
    Object().Set_Active(true);
}

void Not_Enough_Coins_Popup_Control::Watch_Ads_Clicked() {
    Orv::Main_Game_Control->Watch_Ads_Clicked_On_Not_Enough_Coins_Popup();
}

void Not_Enough_Coins_Popup_Control::Give_Coins() {
    Orv::Game_Control->Earn_Coins(Offer_Amount);
    Orv::Audio_Control->Play_Menu_Click();
    // Taken out before it runs: a later offer without a callback must not repeat this one's
    // purchase, and the callback may itself open a new offer with a callback of its own.
    std::function<void()> callback = std::move(Ad_Watch_Callback);
    Ad_Watch_Callback = nullptr;
    if (callback)
        callback();
    Hide_Offer();
}

}  // namespace neon
