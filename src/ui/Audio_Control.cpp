/*
 * Plays and stops the game's sounds by name. One table ties each name to the field holding its
 * player; Describe lists the fields from it and Player searches it. Play and Stop record the
 * request before they look for the player, so requests without one are recorded too.
 */
#include "ui/Audio_Control.h"

#include "engine/fx/Audio_Player.h"
#include "engine/fx/Audio_System.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "ui/Clip_Synth.h"

namespace neon {

namespace {
// The players in their field order.
constexpr struct {
    // The member pointer belongs to no instance; Player applies it to its own object. A sound
    // without a row here is neither listed by Describe nor found by Player.
    const char* Name;
    eng::Ref<eng::Audio_Player> Audio_Control::*Field;
} kPlayers[] = {
    {"Heater", &Audio_Control::Heater},
    {"Spray", &Audio_Control::Spray},
    {"Neon_Light", &Audio_Control::Neon_Light},
    {"Glass_Touch", &Audio_Control::Glass_Touch},
    {"Glass_Explode", &Audio_Control::Glass_Explode},
    {"Level_Unlock", &Audio_Control::Level_Unlock},
    {"New_Item", &Audio_Control::New_Item},
    {"Pop", &Audio_Control::Pop},
    {"Confetti_Pop", &Audio_Control::Confetti_Pop},
    {"Tip_Coins", &Audio_Control::Tip_Coins},
    {"Auction_Sell", &Audio_Control::Auction_Sell},
    {"Buy_Item", &Audio_Control::Buy_Item},
    {"Menu_Click", &Audio_Control::Menu_Click},
    {"Cheer", &Audio_Control::Cheer},
};
}  // namespace

void Audio_Control::Describe(eng::Field_List<Audio_Control>& f) {
    for (const auto& p : kPlayers) f(p.Name, p.Field);
    f.Operation("Play_Level_Unlock", &Audio_Control::Play_Level_Unlock);
    f.Operation("Play_Menu_Click", &Audio_Control::Play_Menu_Click);
}
ENG_REGISTER_COMPONENT(Audio_Control);

void Audio_Control::Awake() { Clip_Synth::Declare_All(eng::Audio_System::Of(Get_Engine()).Clips()); }

eng::Audio_Player* Audio_Control::Player(const std::string& sound) const {
    for (const auto& p : kPlayers)
        if (sound == p.Name)
            return (this->*p.Field).Get();
    return nullptr;
}

void Audio_Control::Note(std::deque<std::string>& history, const char* sound) {
    history.emplace_back(sound);
    // One entry is added per call, so dropping one is enough: the 257th request pushes out the
    // first.
    if (history.size() > kHistory_Limit)
        history.pop_front();
}

void Audio_Control::Play(const char* sound) {
    Note(played_, sound);
    if (eng::Audio_Player* player = Player(sound))
        player->Play();
    else
        Get_Engine().Log().Info(std::string("Sound without a player: ") + sound);
}

void Audio_Control::Stop(const char* sound) {
    Note(stopped_, sound);
    // Unlike Play, a missing player is passed over without a log line.
    if (eng::Audio_Player* player = Player(sound))
        player->Stop();
}

void Audio_Control::Play_At_Random_Pitch(const char* sound, float low, float high) {
    // The drawn pitch stays on the player, so a later plain Play of the same sound repeats it.
    // Without a player nothing is drawn, and Play still records and logs the request.
    if (eng::Audio_Player* player = Player(sound))
        player->Pitch = Get_Engine().Get_Random().Range(low, high);
    Play(sound);
}

void Audio_Control::Play_Glass_Touch() { Play_At_Random_Pitch("Glass_Touch", 0.95f, 1.05f); }
void Audio_Control::Play_Pop() { Play_At_Random_Pitch("Pop", 0.75f, 1.25f); }
void Audio_Control::Play_Confetti_Pop() { Play_At_Random_Pitch("Confetti_Pop", 0.85f, 1.15f); }
void Audio_Control::Play_Tip_Coins() { Play_At_Random_Pitch("Tip_Coins", 0.85f, 1.15f); }

}  // namespace neon
