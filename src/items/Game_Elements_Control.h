// Game_Elements_Control: every item of the workshop, their saved states, and the scene's views.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Customer_Control;

class Game_Elements_Control : public eng::Component {
    ENG_COMPONENT(Game_Elements_Control)
public:
    eng::Ref<::neon::Customer_Control> Customer_Control;

    // The saved item states. Until the items read it, the string is kept exactly as loaded so
    // that saving never loses the player's items.
    void Set_Items_Data(const std::string& data) { Items_Data = data; }
    std::string Get_Items_Data() const { return Items_Data; }

private:
    std::string Items_Data;
};

}  // namespace neon
