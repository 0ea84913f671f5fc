#include "items/Game_Elements_Control.h"

#include "auction/Customer_Control.h"
#include "engine/scene/Field_Traits.h"

namespace neon {

void Game_Elements_Control::Describe(eng::Field_List<Game_Elements_Control>& f) {
    f("Customer_Control", &Game_Elements_Control::Customer_Control);
}
ENG_REGISTER_COMPONENT(Game_Elements_Control);

}  // namespace neon
