// Screen_Touch: the full-screen touch catcher that forwards one finger's press, drags and release to Input_Control.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Pointer_Handler.h"

namespace neon {

// The game is played with one finger at a time: the crafting keeps one pointer position and one
// held tool, so a second finger's release would drop the heater the first one holds and its drags
// would move it. While a finger is down, the others' events are not forwarded.
class Screen_Touch : public eng::Component, public eng::Pointer_Handler {
    ENG_COMPONENT(Screen_Touch)
public:
    void On_Pointer_Down(const eng::Pointer_Event& e) override;
    void On_Pointer_Up(const eng::Pointer_Event& e) override;
    void On_Drag(const eng::Pointer_Event& e) override;

private:
    static constexpr int kNo_Finger = -1;
    int finger_ = kNo_Finger;  // the pointer whose gesture is forwarded
    // Whether `finger_` still holds its gesture here: its release is lost when it comes while this
    // element is inactive, and a finger that is gone must not keep the others out.
    bool Finger_Held() const;
};

}  // namespace neon
