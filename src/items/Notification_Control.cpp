#include "items/Notification_Control.h"

#include "engine/scene/Field_Traits.h"

namespace neon {

void Notification_Control::Describe(eng::Field_List<Notification_Control>&) {}
ENG_REGISTER_COMPONENT(Notification_Control);

}  // namespace neon
