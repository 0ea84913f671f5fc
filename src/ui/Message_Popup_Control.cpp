#include "ui/Message_Popup_Control.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/ui/Canvas_Group.h"
#include "engine/ui/Text_Label.h"

namespace neon {

void Message_Popup_Control::Describe(eng::Field_List<Message_Popup_Control>& f) {
    f("Canvas_Group", &Message_Popup_Control::Canvas_Group)("State", &Message_Popup_Control::State)(
        "Fade_Time", &Message_Popup_Control::Fade_Time)("Enabled_Time", &Message_Popup_Control::Enabled_Time)(
        "Message_Text", &Message_Popup_Control::Message_Text);
    f.Operation("Hide_Message", &Message_Popup_Control::Hide_Message);
}
ENG_REGISTER_COMPONENT(Message_Popup_Control);

void Message_Popup_Control::Show_Mesage(std::string msg) {
    if (auto* text = Message_Text.Get())
        text->Text = std::move(msg);
    Enable_Popup();
    State = 1;
}

void Message_Popup_Control::Update() {
    const float dt = Get_Engine().Get_Time().Delta;
    eng::Canvas_Group* group = Canvas_Group.Get();
    if (!group)
        return;
    if (State != 0) {
        // No fade time means at once; dividing by it would make 0/0 on a zero-length frame, a NaN
        // alpha that is neither full nor empty, and the popup would never move on.
        const float step =
            Fade_Time > 0 ? dt * static_cast<float>(State) / Fade_Time : static_cast<float>(State);
        group->Alpha = std::clamp(group->Alpha + step, 0.0f, 1.0f);
        // Each end belongs to its own direction, so a frame in which no time passed neither turns a
        // fade out back into a hold nor drops a message still to fade in.
        if (State > 0 && group->Alpha >= 1.0f) {
            State = 0;
            Enabled_Countdown = Enabled_Time;
        } else if (State < 0 && group->Alpha <= 0.0f) {
            Disable_Popup();
        }
    } else {
        Enabled_Countdown -= dt;
        if (Enabled_Countdown <= 0)
            State = -1;
    }
}

}  // namespace neon
