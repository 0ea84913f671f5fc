#include "core/Tutorial_Control.h"

#include "engine/scene/Field_Traits.h"

namespace neon {

void Tutorial_Control::Describe(eng::Field_List<Tutorial_Control>&) {}
ENG_REGISTER_COMPONENT(Tutorial_Control);

// The hint overlays and their stored flags are not built yet; the flow already reports to them.
void Tutorial_Control::Level_Start() {}
void Tutorial_Control::Tapped_On_Start_Screen() {}
void Tutorial_Control::Paint_Mode() {}
void Tutorial_Control::Frame_Mode() {}
void Tutorial_Control::Plugin_Mode() {}
void Tutorial_Control::Painter_Selected() {}
void Tutorial_Control::Plugin_Selected() {}

}  // namespace neon
