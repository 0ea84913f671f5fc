// Orv: the static registry through which every scene-wide controller reaches the others. It owns nothing.
#pragma once

#include "engine/services/Registry_Link.h"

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
// the level links are cleared before a level scene can go away. Using a link that is empty (a
// controller missing from the scene, a level link used while a level loads) stops at the use
// where asserts are compiled in.
class Orv {
public:
    static inline eng::Registry_Link<::neon::Main_Game_Control> Main_Game_Control{
        "registry link missing: Orv::Main_Game_Control"};
    static inline eng::Registry_Link<::neon::UI_Control> UI_Control{"registry link missing: Orv::UI_Control"};
    static inline eng::Registry_Link<::neon::Input_Control> Input_Control{
        "registry link missing: Orv::Input_Control"};
    static inline eng::Registry_Link<::neon::Game_Control> Game_Control{
        "registry link missing: Orv::Game_Control"};
    static inline eng::Registry_Link<::neon::Achievement_Control> Achievement_Control{
        "registry link missing: Orv::Achievement_Control"};
    static inline eng::Registry_Link<::neon::Level_Control> Level_Control{
        "registry link missing: Orv::Level_Control"};  // null while a level loads
    static inline eng::Registry_Link<::neon::Player_Control> Player_Control{
        "registry link missing: Orv::Player_Control"};  // null while a level loads
    static inline eng::Registry_Link<::neon::Camera_Control> Camera_Control{
        "registry link missing: Orv::Camera_Control"};
    static inline eng::Registry_Link<::neon::Game_Elements_Control> Game_Elements_Control{
        "registry link missing: Orv::Game_Elements_Control"};
    static inline eng::Registry_Link<::neon::Audio_Control> Audio_Control{
        "registry link missing: Orv::Audio_Control"};
    static inline eng::Registry_Link<::neon::Analytics_Control> Analytics_Control{
        "registry link missing: Orv::Analytics_Control"};
    static inline eng::Registry_Link<::neon::Monetization_Control> Monetization_Control{
        "registry link missing: Orv::Monetization_Control"};
    static inline eng::Registry_Link<::neon::Settings> Settings{"registry link missing: Orv::Settings"};
    static inline eng::Registry_Link<::neon::Tutorial_Control> Tutorial_Control{
        "registry link missing: Orv::Tutorial_Control"};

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
