#include "core/Screen_Touch.h"

#include "core/Input_Control.h"
#include "core/Orv.h"
#include "engine/scene/Field_Traits.h"

namespace neon {

void Screen_Touch::Describe(eng::Field_List<Screen_Touch>&) {}
ENG_REGISTER_COMPONENT(Screen_Touch);

void Screen_Touch::On_Pointer_Down(const eng::Pointer_Event& e) {
    Orv::Input_Control->On_Pointer_Down(e.Position);
}
void Screen_Touch::On_Pointer_Up(const eng::Pointer_Event& e) {
    Orv::Input_Control->On_Pointer_Up(e.Position);
}
void Screen_Touch::On_Drag(const eng::Pointer_Event& e) { Orv::Input_Control->On_Drag(e.Delta); }

}  // namespace neon
