// Delay_Show_Element: shows an object a set time after it is asked to, so a button cannot be pressed at once.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Delay_Show_Element : public eng::Component {
    ENG_COMPONENT(Delay_Show_Element)
public:
    eng::Ref<eng::Scene_Object> Element;  // the object shown; this component's own object if unset

    // Hides the element now and shows it `delay` seconds of game time later (on a later frame even
    // for 0). A later Show_Element or Hide_Element replaces the pending show.
    void Show_Element(float delay);
    // Hides the element now. A show still pending is dropped: a button hidden because its moment
    // has passed (a sale made, a screen left) never comes back by itself.
    void Hide_Element();
    // A show is waiting for its delay.
    bool Show_Pending() const { return pending_; }

private:
    eng::Scene_Object* Target();
    eng::Routine Delay_Show(float delay, unsigned ticket);

    unsigned ticket_ = 0;  // the pending show's number; each call draws a new one
    bool pending_ = false;
};

}  // namespace neon
