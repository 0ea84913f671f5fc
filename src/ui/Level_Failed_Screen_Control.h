// Level_Failed_Screen_Control: the overlay after a burst, with Retry and Skip shown after a short delay.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Level_Failed_Screen_Control : public eng::Component {
    ENG_COMPONENT(Level_Failed_Screen_Control)
public:
    eng::Ref<eng::Scene_Object> Retry_Button;
    eng::Ref<eng::Scene_Object> Skip_Button;

    // Shows the screen; Retry and Skip appear 1.25 s later, so they cannot be pressed at once.
    void Show();
    void Hide();
    void Retry_Clicked();
    void Skip_Clicked();

private:
    void Show_Buttons(bool shown);
    eng::Routine Delay_Show_Buttons();
};

}  // namespace neon
