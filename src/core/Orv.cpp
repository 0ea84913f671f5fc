#include "core/Orv.h"

namespace neon {

void Orv::Clear() {
    Main_Game_Control = nullptr;
    UI_Control = nullptr;
    Input_Control = nullptr;
    Game_Control = nullptr;
    Achievement_Control = nullptr;
    Level_Control = nullptr;
    Player_Control = nullptr;
    Camera_Control = nullptr;
    Game_Elements_Control = nullptr;
    Audio_Control = nullptr;
    Analytics_Control = nullptr;
    Monetization_Control = nullptr;
    Settings = nullptr;
    Tutorial_Control = nullptr;
}

}  // namespace neon
