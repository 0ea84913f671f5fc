#include "monetization/Monetization_Control.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"

namespace neon {

void Monetization_Control::Describe(eng::Field_List<Monetization_Control>&) {}
ENG_REGISTER_COMPONENT(Monetization_Control);

void Monetization_Control::Request(const char* what) {
    requests_.emplace_back(what);
    Get_Engine().Log().Info(std::string("Ad request (no advertising service connected): ") + what);
}

}  // namespace neon
