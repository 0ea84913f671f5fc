/*
 * Forwards trigger contacts from the zone's object to the heater, which keeps the list of touched
 * bones. The heater is looked up on the first contact if none was set, and contacts are dropped
 * while there is none.
 */
#include "crafting/Heat_Point_Control.h"

#include "crafting/Heater_Control.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Heat_Point_Control::Describe(eng::Field_List<Heat_Point_Control>& f) {
    f("Heater_Control", &Heat_Point_Control::Heater_Control);
}
ENG_REGISTER_COMPONENT(Heat_Point_Control);

::neon::Heater_Control* Heat_Point_Control::Get_Heater_Control() {
    // A failed search is repeated on the next call. The class needs its full name here because the
    // member Heater_Control hides it.
    if (!Heater_Control)
        Heater_Control = Object().Get_Component_In_Parent<::neon::Heater_Control>();
    return Heater_Control.Get();
}

void Heat_Point_Control::On_Trigger_Enter(eng::Collider& other) {
    if (::neon::Heater_Control* heater = Get_Heater_Control())
        heater->On_Trigger_Enter(other);
}

void Heat_Point_Control::On_Trigger_Exit(eng::Collider& other) {
    if (::neon::Heater_Control* heater = Get_Heater_Control())
        heater->On_Trigger_Exit(other);
}

}  // namespace neon
