// Message_Popup_Control: a short message that fades in, holds half a second and fades out.
#pragma once

#include <string>

#include "engine/scene/Scene_Object.h"
#include "engine/scene/Ref.h"

namespace eng {
class Canvas_Group;
class Text_Label;
}  // namespace eng

namespace neon {

class Message_Popup_Control : public eng::Component {
    ENG_COMPONENT(Message_Popup_Control)
public:
    eng::Ref<eng::Canvas_Group> Canvas_Group;
    int State = 0;  // 1 fading in, 0 holding, -1 fading out
    float Fade_Time = 0.15f;
    float Enabled_Time = 0.5f;
    float Enabled_Countdown = 0;
    eng::Ref<eng::Text_Label> Message_Text;

    void Update() override;

    // Shows `msg`; while a message is up, replaces it and fades back in from the current alpha.
    void Show_Mesage(std::string msg);
    void Hide_Message() { State = -1; }
    void Enable_Popup() { Object().Set_Active(true); }
    void Disable_Popup() { Object().Set_Active(false); }
};

}  // namespace neon
