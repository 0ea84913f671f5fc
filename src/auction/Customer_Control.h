// Customer_Control: the queue of customer figures at the auction.
#pragma once

#include "engine/scene/Component.h"

namespace neon {

class Customer_Control : public eng::Component {
    ENG_COMPONENT(Customer_Control)
public:
    // Show or hide the queue's object. (The figures themselves arrive with the auction.)
    void Show_Customers();
    void Hide_Customers();
};

}  // namespace neon
