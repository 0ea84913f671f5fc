/*
 * Runs an advert card's countdown and mirrors it in the label and close button. Start stamps the
 * time, Update calls Refresh each time, and Refresh latches done_ once nothing is left. Close has
 * no effect until that latch is set.
 */
#include "engine/services/Advert_Card.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Text_Label.h"

namespace eng {

void Advert_Card::Describe(Field_List<Advert_Card>& f) {
    f("Countdown", &Advert_Card::Countdown)("Rewarded", &Advert_Card::Rewarded)(
        "Countdown_Label", &Advert_Card::Countdown_Label)("Close_Button", &Advert_Card::Close_Button);
    f.Operation("Close", &Advert_Card::Close);
}
ENG_REGISTER_COMPONENT(Advert_Card);

void Advert_Card::Start() {
    started_at_ = Get_Engine().Get_Time().Real_Time;
    Refresh();
}

void Advert_Card::Update() { Refresh(); }

float Advert_Card::Remaining() const {
    // Until Start has run, started_at_ is -1 and the full Countdown is reported.
    if (done_ || started_at_ < 0)
        return done_ ? 0.0f : Countdown;
    const double left = Countdown - (Get_Engine().Get_Time().Real_Time - started_at_);
    return static_cast<float>(std::max(0.0, left));
}

void Advert_Card::Refresh() {
    if (!done_ && started_at_ >= 0 && Remaining() <= 0.0f)
        done_ = true;
    if (Scene_Object* close = Close_Button.Get())
        close->Set_Active(done_);
    if (Text_Label* label = Countdown_Label.Get()) {
        // Rounded up, so 4.2 seconds left shows 5, and 0 is not shown while the countdown still
        // runs.
        const int seconds = static_cast<int>(std::ceil(Remaining()));
        if (Rewarded)
            label->Text = done_ ? "Reward earned!" : "Reward in " + std::to_string(seconds);
        else
            label->Text = done_ ? "" : "Close in " + std::to_string(seconds);
    }
}

void Advert_Card::Close() {
    if (done_)
        closed_ = true;
}

}  // namespace eng
