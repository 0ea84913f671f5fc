/*
 * Registers the component and describes its names as the field "List".
 */
#include "core/Level_List.h"

#include "engine/scene/Field_Traits.h"

namespace neon {

void Level_List::Describe(eng::Field_List<Level_List>& f) { f("List", &Level_List::List); }
ENG_REGISTER_COMPONENT(Level_List);

}  // namespace neon
