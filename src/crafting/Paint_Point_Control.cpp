/*
 * Relays trigger contacts from the zone's object to the painter, which keeps the list of bones.
 * Without a painter the contacts are dropped silently.
 */
#include "crafting/Paint_Point_Control.h"

#include "crafting/Painter_Control.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Paint_Point_Control::Describe(eng::Field_List<Paint_Point_Control>& f) {
    f("Painter_Control", &Paint_Point_Control::Painter_Control);
}
ENG_REGISTER_COMPONENT(Paint_Point_Control);

::neon::Painter_Control* Paint_Point_Control::Get_Painter_Control() {
    // A search that finds nothing leaves the reference empty, so the next contact searches again.
    if (!Painter_Control)
        Painter_Control = Object().Get_Component_In_Parent<::neon::Painter_Control>();
    return Painter_Control.Get();
}

void Paint_Point_Control::On_Trigger_Enter(eng::Collider& other) {
    if (::neon::Painter_Control* painter = Get_Painter_Control())
        painter->On_Trigger_Enter(other);
}

void Paint_Point_Control::On_Trigger_Exit(eng::Collider& other) {
    if (::neon::Painter_Control* painter = Get_Painter_Control())
        painter->On_Trigger_Exit(other);
}

}  // namespace neon
