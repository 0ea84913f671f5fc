#include "ui/Audio_Control.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"

namespace neon {

void Audio_Control::Describe(eng::Field_List<Audio_Control>&) {}
ENG_REGISTER_COMPONENT(Audio_Control);

void Audio_Control::Play(const char* sound) {
    played_.emplace_back(sound);
    Get_Engine().Log().Info(std::string("Sound (no audio player yet): ") + sound);
}

}  // namespace neon
