/*
 * Follows one pointer from press to release and passes its events to Input_Control, dropping those
 * of other pointers.
 */
#include "core/Screen_Touch.h"

#include "core/Input_Control.h"
#include "core/Orv.h"
#include "engine/scene/Field_Traits.h"
#include "engine/ui/UI_Event_System.h"

namespace neon {

void Screen_Touch::Describe(eng::Field_List<Screen_Touch>&) {}
ENG_REGISTER_COMPONENT(Screen_Touch);

// The event system is asked as well, because finger_ alone may name a pointer whose release never
// arrived.
bool Screen_Touch::Finger_Held() const {
    return finger_ != kNo_Finger &&
           Get_Engine().Extension<eng::UI_Event_System>().Pressed_Handler(finger_) == this;
}

void Screen_Touch::On_Pointer_Down(const eng::Pointer_Event& e) {
    // A new finger takes over once the remembered one is no longer held here.
    if (e.Pointer_Id != finger_ && Finger_Held())
        return;
    finger_ = e.Pointer_Id;
    Orv::Input_Control->On_Pointer_Down(e.Position);
}
void Screen_Touch::On_Pointer_Up(const eng::Pointer_Event& e) {
    if (e.Pointer_Id != finger_)
        return;
    finger_ = kNo_Finger;
    Orv::Input_Control->On_Pointer_Up(e.Position);
}
void Screen_Touch::On_Drag(const eng::Pointer_Event& e) {
    if (e.Pointer_Id == finger_)
        Orv::Input_Control->On_Drag(e.Delta);
}

}  // namespace neon
