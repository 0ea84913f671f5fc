/*
 * Empties, copies out and puts back the whole set of registry links. To run a second game, a tool
 * takes the copy from Save, lets that game use the links, then hands the copy to Restore. Only
 * pointers move, so the first game's controllers must still be alive by then.
 */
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

Orv::Links Orv::Save() {
    // The braces fill Links by position, so this order must follow the struct's declaration.
    return {
        Main_Game_Control, UI_Control,           Input_Control,  Game_Control,          Achievement_Control,
        Level_Control,     Player_Control,       Camera_Control, Game_Elements_Control, Audio_Control,
        Analytics_Control, Monetization_Control, Settings,       Tutorial_Control};
}

// Null links are copied back as null, so nothing of the second game stays behind.
void Orv::Restore(const Links& l) {
    Main_Game_Control = l.Main_Game_Control;
    UI_Control = l.UI_Control;
    Input_Control = l.Input_Control;
    Game_Control = l.Game_Control;
    Achievement_Control = l.Achievement_Control;
    Level_Control = l.Level_Control;
    Player_Control = l.Player_Control;
    Camera_Control = l.Camera_Control;
    Game_Elements_Control = l.Game_Elements_Control;
    Audio_Control = l.Audio_Control;
    Analytics_Control = l.Analytics_Control;
    Monetization_Control = l.Monetization_Control;
    Settings = l.Settings;
    Tutorial_Control = l.Tutorial_Control;
}

}  // namespace neon
