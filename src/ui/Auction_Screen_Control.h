// Auction_Screen_Control: the screen where the finished sign is sold — offer, best offer, sell or shop.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"

namespace eng {
class Text_Label;
}

namespace neon {

class Delay_Show_Element;

// One auction per completed level: Show_Auction_Screen opens it with a random offer, the best
// offer (after a rewarded video) multiplies it once, and the first sale pays it and closes the
// screen; every later press or reward for the same auction is ignored.
class Auction_Screen_Control : public eng::Component {
    ENG_COMPONENT(Auction_Screen_Control)
public:
    // A remote delay above this many seconds is refused, so the buttons cannot stay away for ever.
    static constexpr float kMax_Sell_It_Button_Delay = 10.0f;

    eng::Ref<eng::Scene_Object> Offer_Bubble;     // the speech bubble with the offer
    eng::Ref<eng::Text_Label> Offer_Amount;       // "$ N", the current offer
    eng::Ref<eng::Text_Label> Offer_3X_Amount;    // "$ N", what the best offer will pay
    eng::Ref<eng::Scene_Object> Buttons_Regular;  // shown until a best offer is granted
    eng::Ref<Delay_Show_Element> Delay_Show_Sell_It_Button;
    eng::Ref<Delay_Show_Element> Delay_Show_Shop_Button;
    float Sell_It_Button_Delay = 1.5f;  // seconds before sell and shop show; never negative
    eng::Ref<eng::Scene_Object> Buttons_After_Best_Offer;
    int Current_Offer_Amount = 0;        // coins the sale pays
    glm::ivec2 Offer_Min_Max{150, 250};  // first offer: x up to but not including y
    float Best_Offer_Multiply = 3.0f;
    float Wait_After_Selling = 0.5f;  // seconds between the sale and the hand-over

    // Opens the screen and makes the first offer; with customers on, the showroom's customer
    // view follows a second later.
    void Show_Auction_Screen();
    // Closes the screen and puts the scene back in the home view.
    void Hide_Auction_Screen();
    // Sells at the current offer (once per auction).
    void Sell_It_Clicked();
    // Asks for the shop on the home screen, then sells as Sell_It_Clicked does.
    void Shop_Clicked();
    // Asks for the rewarded video of the best offer; nothing changes until it pays out.
    void Best_Offer_Clicked();
    // The best-offer video paid out: the offer is multiplied (once per auction, before the sale).
    void Give_Best_Offer();
    // Sets Sell_It_Button_Delay from text (a remote setting): a negative number sets 0; text that
    // is no finite number of at most kMax_Sell_It_Button_Delay keeps the delay as it was.
    void Set_Sell_It_Button_Delay(const std::string& text);

    // The steps of the screen, public for tests.
    void Show_Offer();
    void Update_Offer_3X();
    void Play_Sold_Animation();
    // What the best offer pays for the current offer: floor(Best_Offer_Multiply x offer).
    int Best_Offer_Amount() const;

    bool Is_Open() const { return open_; }
    bool Is_Sold() const { return sold_; }
    bool Best_Offer_Given() const { return best_offer_given_; }

private:
    eng::Routine Delay_Show_Customer_View(unsigned auction);
    eng::Routine Sold_Sequence(unsigned auction);
    void Sell();

    unsigned auction_ = 0;  // number of the auction the screen shows; routines of older ones stop
    bool open_ = false;
    bool sold_ = false;
    bool best_offer_given_ = false;
};

}  // namespace neon
