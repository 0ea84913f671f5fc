/*
 * Hides an object at once and lets a coroutine show it later, with a ticket number deciding which
 * coroutine still counts.
 */
#include "ui/Delay_Show_Element.h"

#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Delay_Show_Element::Describe(eng::Field_List<Delay_Show_Element>& f) {
    f("Element", &Delay_Show_Element::Element);
    f.Operation("Hide_Element", &Delay_Show_Element::Hide_Element);
}
ENG_REGISTER_COMPONENT(Delay_Show_Element);

eng::Scene_Object* Delay_Show_Element::Target() {
    eng::Scene_Object* e = Element.Get();
    return e ? e : &Object();
}

void Delay_Show_Element::Show_Element(float delay) {
    Target()->Set_Active(false);
    pending_ = true;
    // A routine already waiting is not stopped; it wakes with its old number and leaves. After two
    // calls holding tickets 1 and 2, only 2 shows the object.
    Start_Routine(Delay_Show(delay, ++ticket_));
}

void Delay_Show_Element::Hide_Element() {
    ++ticket_;
    pending_ = false;
    Target()->Set_Active(false);
}

eng::Routine Delay_Show_Element::Delay_Show(float delay, unsigned ticket) {
    co_await eng::Wait_Seconds{delay};
    if (ticket != ticket_)
        co_return;  // replaced or hidden meanwhile
    pending_ = false;
    Target()->Set_Active(true);
}

}  // namespace neon
