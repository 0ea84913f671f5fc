// UI_Control: one reference to each screen and popup, and the few screen operations the game flow calls.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"

namespace eng {
class Particle_System;
class Text_Label;
}  // namespace eng

namespace neon {

class Screen_Touch;
class Loading_Screen_Control;
class Level_Start_Screen_Control;
class Level_Failed_Screen_Control;
class Level_Completed_Screen_Control;
class Achievement_Show_Screen_Control;
class Home_Screen_Control;
class Game_Screen_Control;
class Auction_Screen_Control;
class Upgrade_Screen_Control;
class Message_Popup_Control;
class Notification_Control;
class Not_Enough_Coins_Popup_Control;

class UI_Control : public eng::Component {
    ENG_COMPONENT(UI_Control)
public:
    eng::Ref<::neon::Screen_Touch> Screen_Touch;
    eng::Ref<eng::Text_Label> Coins_Indicator;
    eng::Ref<eng::Particle_System> Confetti_Particles, Mini_Confetti_Particles, Tube_Crash_Particles;
    eng::Ref<Loading_Screen_Control> Loading_Screen;
    eng::Ref<::neon::Level_Start_Screen_Control> Level_Start_Screen_Control;
    eng::Ref<::neon::Level_Failed_Screen_Control> Level_Failed_Screen_Control;
    eng::Ref<::neon::Level_Completed_Screen_Control> Level_Completed_Screen_Control;
    eng::Ref<::neon::Achievement_Show_Screen_Control> Achievement_Show_Screen_Control;
    eng::Ref<::neon::Home_Screen_Control> Home_Screen_Control;
    eng::Ref<::neon::Game_Screen_Control> Game_Screen_Control;
    eng::Ref<::neon::Auction_Screen_Control> Auction_Screen_Control;
    eng::Ref<::neon::Upgrade_Screen_Control> Upgrade_Screen_Control;
    eng::Ref<::neon::Message_Popup_Control> Message_Popup_Control;
    eng::Ref<::neon::Notification_Control> Notification_Control;
    eng::Ref<::neon::Not_Enough_Coins_Popup_Control> Not_Enough_Coins_Popup_Control;

    // Declares the sprites the game draws in code (Sprite_Shapes), which the screens name.
    void Awake() override;

    void Show_Loading_Screen();
    void Hide_Loading_Screen();
    void Delay_Hide_Loading_Screen(float delay);
    void Show_Level_Start_Screen();
    // Tells the tutorial that the level has started.
    void Hide_Level_Start_Screen();
    // The level-completed screen.
    void Show_End_Game_Screen();
    void Hide_End_Game_Screen();
    // The level-failed screen, then the game screen hides.
    void Show_Level_Failed_Screen();
    void Hide_Level_Failed_Screen();
    void Show_Game_Screen();
    // Refreshes the coin counter.
    void Update_All();
    // Clear the effect, then play it from the start.
    void Play_Confetti();
    void Play_Mini_Confetti();
    // Moves the crash effect to the point's x and y, keeping its own depth, and plays it.
    void Play_Tube_Crash_Particles(eng::Vec3 point);

private:
    eng::Routine Delay_Confetti();
};

}  // namespace neon
