#include "auction/Customer_Control.h"

#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Customer_Control::Describe(eng::Field_List<Customer_Control>&) {}
ENG_REGISTER_COMPONENT(Customer_Control);

void Customer_Control::Show_Customers() { Object().Set_Active(true); }
void Customer_Control::Hide_Customers() { Object().Set_Active(false); }

}  // namespace neon
