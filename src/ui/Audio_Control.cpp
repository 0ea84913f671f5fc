#include "ui/Audio_Control.h"

#include "engine/scene/Field_Traits.h"

namespace neon {

void Audio_Control::Describe(eng::Field_List<Audio_Control>&) {}
ENG_REGISTER_COMPONENT(Audio_Control);

}  // namespace neon
