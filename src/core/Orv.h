// Orv: the static registry through which every scene-wide controller reaches the others. It owns nothing.
#pragma once

namespace neon {

class Main_Game_Control;
class UI_Control;
class Input_Control;
class Game_Control;
class Achievement_Control;
class Level_Control;
class Player_Control;
class Camera_Control;
class Game_Elements_Control;
class Audio_Control;
class Analytics_Control;
class Monetization_Control;
class Settings;
class Tutorial_Control;

// Plain non-owning pointers: the main scene's controllers outlive every user of the registry, and
// the level links are cleared before a level scene can go away.
class Orv {
public:
    static inline ::neon::Main_Game_Control* Main_Game_Control = nullptr;
    static inline ::neon::UI_Control* UI_Control = nullptr;
    static inline ::neon::Input_Control* Input_Control = nullptr;
    static inline ::neon::Game_Control* Game_Control = nullptr;
    static inline ::neon::Achievement_Control* Achievement_Control = nullptr;
    static inline ::neon::Level_Control* Level_Control = nullptr;    // null while a level loads
    static inline ::neon::Player_Control* Player_Control = nullptr;  // null while a level loads
    static inline ::neon::Camera_Control* Camera_Control = nullptr;
    static inline ::neon::Game_Elements_Control* Game_Elements_Control = nullptr;
    static inline ::neon::Audio_Control* Audio_Control = nullptr;
    static inline ::neon::Analytics_Control* Analytics_Control = nullptr;
    static inline ::neon::Monetization_Control* Monetization_Control = nullptr;
    static inline ::neon::Settings* Settings = nullptr;
    static inline ::neon::Tutorial_Control* Tutorial_Control = nullptr;

    // Forgets every controller (a main scene going away; tests between runs).
    static void Clear();

    // Every link at once, so a tool can run a second game to its end (the level editor's bot
    // run) and then give the first one its registry back.
    struct Links {
        ::neon::Main_Game_Control* Main_Game_Control;
        ::neon::UI_Control* UI_Control;
        ::neon::Input_Control* Input_Control;
        ::neon::Game_Control* Game_Control;
        ::neon::Achievement_Control* Achievement_Control;
        ::neon::Level_Control* Level_Control;
        ::neon::Player_Control* Player_Control;
        ::neon::Camera_Control* Camera_Control;
        ::neon::Game_Elements_Control* Game_Elements_Control;
        ::neon::Audio_Control* Audio_Control;
        ::neon::Analytics_Control* Analytics_Control;
        ::neon::Monetization_Control* Monetization_Control;
        ::neon::Settings* Settings;
        ::neon::Tutorial_Control* Tutorial_Control;
    };
    static Links Save();
    static void Restore(const Links& links);
};

}  // namespace neon
