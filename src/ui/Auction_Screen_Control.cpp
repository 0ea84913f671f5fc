#include "ui/Auction_Screen_Control.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"

namespace neon {

void Auction_Screen_Control::Describe(eng::Field_List<Auction_Screen_Control>& f) {
    f.Operation("Show_Auction_Screen", &Auction_Screen_Control::Show_Auction_Screen);
}
ENG_REGISTER_COMPONENT(Auction_Screen_Control);

void Auction_Screen_Control::Show_Auction_Screen() { Object().Set_Active(true); }

void Auction_Screen_Control::Give_Best_Offer() {
    Get_Engine().Log().Warning("Auction offers are not available yet");
}

}  // namespace neon
