#include "core/Settings.h"

#include "engine/scene/Field_Traits.h"

namespace neon {

void Settings::Describe(eng::Field_List<Settings>&) {}
ENG_REGISTER_COMPONENT(Settings);

}  // namespace neon
