/*
 * Registers the three relay components so scene data can create them; the tool headers supply the
 * complete tool types.
 */
#include "crafting/Trigger_Relay.h"

#include "crafting/Heater_Control.h"
#include "crafting/Painter_Control.h"
#include "crafting/Plugin_Control.h"
#include "engine/scene/Field_Traits.h"

namespace neon {

ENG_REGISTER_COMPONENT(Heat_Point_Control);
ENG_REGISTER_COMPONENT(Paint_Point_Control);
ENG_REGISTER_COMPONENT(Plugin_Point_Control);

}  // namespace neon
