/*
 * Raises On_Tap straight from the pointer-down handler and lists that event as a described field.
 */
#include "core/Tap_Button.h"

#include "engine/scene/Field_Traits.h"

namespace neon {

void Tap_Button::Describe(eng::Field_List<Tap_Button>& f) { f("On_Tap", &Tap_Button::On_Tap); }
ENG_REGISTER_COMPONENT(Tap_Button);

void Tap_Button::On_Pointer_Down(const eng::Pointer_Event&) { On_Tap.Invoke(); }

}  // namespace neon
