/*
 * Registers Touchable, whose described fields are just those of eng::Text_Label.
 */
#include "core/Touchable.h"

#include "engine/scene/Field_Traits.h"

namespace neon {

void Touchable::Describe(eng::Field_List<Touchable>& f) { f.Include_Base<eng::Text_Label>(); }
ENG_REGISTER_COMPONENT(Touchable);

}  // namespace neon
