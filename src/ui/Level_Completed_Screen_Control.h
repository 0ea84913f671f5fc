// Level_Completed_Screen_Control: the short "level complete" overlay that hands over to the auction by itself.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Level_Completed_Screen_Control : public eng::Component {
    ENG_COMPONENT(Level_Completed_Screen_Control)
public:
    eng::Ref<eng::Scene_Object> Next_Button;

    // Shows the screen with the neon light sound and a success haptic; the next button appears
    // after 2 s, and after 1 s the screen moves on.
    void Show();
    void Hide();
    void Show_Next_Button();
    void Next_Clicked();

private:
    eng::Routine Delay_Show_Next_Button();
    eng::Routine Delay_Next();
};

}  // namespace neon
