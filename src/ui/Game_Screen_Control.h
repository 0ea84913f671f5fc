// Game_Screen_Control: the in-game overlay — coin counter, progress bar and the crafting buttons.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"

namespace eng {
class Picture;
class Text_Label;
}  // namespace eng

namespace neon {

class Success_Feedback_Control;

class Game_Screen_Control : public eng::Component {
    ENG_COMPONENT(Game_Screen_Control)
public:
    eng::Ref<eng::Text_Label> Coins_Indicator;
    eng::Ref<eng::Scene_Object> Progress_Bar;
    eng::Ref<eng::Picture> Progress_Fill;
    eng::Ref<eng::Picture> Check_Icon;
    eng::Vec4 Default_Color{1.0f};
    eng::Vec4 Complete_Color{0.3f, 1.0f, 0.4f, 1.0f};
    std::string Default_Icon, Complete_Icon;  // sprites of the check icon
    eng::Ref<eng::Scene_Object> Next_Button, Complete_Button, Skip_Button, Retry_Button, Undo_Button;
    eng::Ref<::neon::Success_Feedback_Control> Success_Feedback_Control;

    // Shows the screen with the retry, skip and undo buttons hidden.
    void Show_Game_Screen();
    void Hide_Game_Screen();
    void Show_Progress_Bar() { Set_Shown(Progress_Bar, true); }
    void Hide_Progress_Bar() { Set_Shown(Progress_Bar, false); }
    // The coin counter shows Game_Control.Coins.
    void Update_Screen();
    void Show_Next_Button() { Set_Shown(Next_Button, true); }
    void Hide_Next_Button() { Set_Shown(Next_Button, false); }
    void Show_Complete_Button() { Set_Shown(Complete_Button, true); }
    void Hide_Complete_Button() { Set_Shown(Complete_Button, false); }
    void Show_Retry_Skip_Button();
    void Hide_Retry_Skip_Button();
    void Show_Undo_Button() { Set_Shown(Undo_Button, true); }
    void Hide_Undo_Button() { Set_Shown(Undo_Button, false); }
    // Fill of the progress bar; the complete look once `p` exceeds the shape completion ratio.
    void Update_Level_Progress(float p);
    void Next_Button_Clicked();
    void Complete_Button_Clicked();
    void Undo_Clicked();
    void Skip_Level_Clicked();
    // Stops play and reloads the level after an interstitial request.
    void Retry_Level_Clicked();
    // Praise and the coins earned at the player's finger.
    void Play_Successful_Action_Feedback(int earned_coin);

private:
    static void Set_Shown(const eng::Ref<eng::Scene_Object>& object, bool shown);
};

}  // namespace neon
