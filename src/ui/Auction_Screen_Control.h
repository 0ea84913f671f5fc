// Auction_Screen_Control: the screen where the finished sign is sold.
#pragma once

#include "engine/scene/Component.h"

namespace neon {

class Auction_Screen_Control : public eng::Component {
    ENG_COMPONENT(Auction_Screen_Control)
public:
    // Opens the auction. (The offers and the sale itself arrive with the auction.)
    void Show_Auction_Screen();
    // The rewarded video for the best offer has paid out.
    void Give_Best_Offer();
};

}  // namespace neon
