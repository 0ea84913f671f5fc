/*
 * Passes the trigger contacts of its own object on to a plug, which keeps the list of touched
 * sockets itself. With no plug found, contacts are dropped.
 */
#include "crafting/Plugin_Point_Control.h"

#include "crafting/Plugin_Control.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Plugin_Point_Control::Describe(eng::Field_List<Plugin_Point_Control>& f) {
    f("Plugin_Control", &Plugin_Point_Control::Plugin_Control);
}
ENG_REGISTER_COMPONENT(Plugin_Point_Control);

::neon::Plugin_Control* Plugin_Point_Control::Get_Plugin_Control() {
    // A plug already set is used as it is; while the reference is empty, each contact searches
    // again.
    if (!Plugin_Control)
        Plugin_Control = Object().Get_Component_In_Parent<::neon::Plugin_Control>();
    return Plugin_Control.Get();
}

void Plugin_Point_Control::On_Trigger_Enter(eng::Collider& other) {
    if (auto* plug = Get_Plugin_Control())
        plug->On_Trigger_Enter(other);
}

void Plugin_Point_Control::On_Trigger_Exit(eng::Collider& other) {
    if (auto* plug = Get_Plugin_Control())
        plug->On_Trigger_Exit(other);
}

}  // namespace neon
