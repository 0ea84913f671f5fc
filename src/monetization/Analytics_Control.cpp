#include "monetization/Analytics_Control.h"

#include "engine/scene/Field_Traits.h"

namespace neon {

void Analytics_Control::Describe(eng::Field_List<Analytics_Control>&) {}
ENG_REGISTER_COMPONENT(Analytics_Control);

}  // namespace neon
