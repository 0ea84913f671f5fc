/*
 * Turns pointer events into a click through two flags: an accepted press sets pressed_, the
 * release moves it into click_armed_, and the click event spends it. Clicks from code enter at
 * Click() and skip the flags but meet the same Can_Click() test.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Canvas_Group.h"

namespace eng {

void Button::Describe(Field_List<Button>& f) {
    f("On_Click", &Button::On_Click);
    f("Interactable", &Button::Interactable);
    f.Operation("Click", &Button::Click);
}
ENG_REGISTER_COMPONENT(Button);

bool Button::Can_Click() const {
    return Is_Active_And_Enabled() && Interactable && Canvas_Group::Interactable_At(Object());
}

void Button::Click() {
    if (Can_Click())
        On_Click.Invoke();
}

void Button::On_Pointer_Down(const Pointer_Event&) {
    pressed_ = Can_Click();
    click_armed_ = false;
}

void Button::On_Pointer_Up(const Pointer_Event&) {
    // Without an accepted press this copies false, so a click event that follows does nothing.
    click_armed_ = pressed_;
    pressed_ = false;
}

void Button::On_Pointer_Click(const Pointer_Event&) {
    // Click() checks again: the button must still be clickable when the finger lifts.
    if (click_armed_)
        Click();
    click_armed_ = false;
}

}  // namespace eng
