#include "ui/Audio_Control.h"

#include "engine/fx/Audio_Player.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Audio_Control::Describe(eng::Field_List<Audio_Control>&) {}
ENG_REGISTER_COMPONENT(Audio_Control);

void Audio_Control::Play(const char* sound) {
    played_.emplace_back(sound);
    eng::Scene_Object* child = Object().Find(sound);
    eng::Audio_Player* player = child ? child->Get_Component<eng::Audio_Player>() : nullptr;
    if (player)
        player->Play();
    else
        Get_Engine().Log().Info(std::string("Sound without a player: ") + sound);
}

void Audio_Control::Stop(const char* sound) {
    stopped_.emplace_back(sound);
    eng::Scene_Object* child = Object().Find(sound);
    if (eng::Audio_Player* player = child ? child->Get_Component<eng::Audio_Player>() : nullptr)
        player->Stop();
}

}  // namespace neon
