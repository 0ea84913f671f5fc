// Main_Game_Control: publishes the controllers in Orv and drives the life of a level — loading, playing,
// completing, failing, retrying, skipping — plus the entry points of every rewarded-video offer.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class UI_Control;
class Input_Control;
class Audio_Control;
class Game_Control;
class Achievement_Control;
class Camera_Control;
class Game_Elements_Control;
class Settings;
class Analytics_Control;
class Monetization_Control;
class Tutorial_Control;
class Unlockabe_Item;

class Main_Game_Control : public eng::Component {
    ENG_COMPONENT(Main_Game_Control)
public:
    // The main scene's controllers, set in the scene.
    eng::Ref<::neon::UI_Control> UI_Control;
    eng::Ref<::neon::Input_Control> Input_Control;
    eng::Ref<::neon::Audio_Control> Audio_Control;
    eng::Ref<::neon::Game_Control> Game_Control;
    eng::Ref<::neon::Achievement_Control> Achievement_Control;
    eng::Ref<::neon::Camera_Control> Camera_Control;
    eng::Ref<::neon::Game_Elements_Control> Game_Elements_Control;
    eng::Ref<::neon::Settings> Settings;
    eng::Ref<::neon::Analytics_Control> Analytics_Control;
    eng::Ref<::neon::Monetization_Control> Monetization_Control;
    eng::Ref<::neon::Tutorial_Control> Tutorial_Control;

    bool Level_Starting = false;  // a level start is in progress; further requests are ignored
    bool Show_Shop = false;       // the player left the auction through its shop button

    // Wakes first of all: the registry must be filled before anyone uses it.
    int Execution_Order() const override { return -100; }
    void Awake() override;
    void Start() override;
    void On_Destroy() override;

    void Start_Game();
    void Start_Level();
    void Delay_Start_Level();
    void Show_Shop_On_Home() { Show_Shop = true; }
    void On_Level_Preparing();
    void On_Level_Ready();
    void On_Level_Complete();
    void OK_Clicked_On_Level_Completed_Screen();
    void Auction_Complete();
    void Achievement_Unlock_Show_Complete(bool show_unlocked_item);
    void On_Level_Failed();
    void On_Retry_Level_Clicked_in_Level_Failed_Screen();
    void On_Skip_Level_Clicked_in_Level_Failed_Screen();

    // Rewarded-video offers: the click asks for a video, the completion pays out.
    void Best_Offer_Clicked_In_Auction();
    void RV_Completed_For_Auction();
    void Watch_Ads_Clicked_For_Item_In_Store(Unlockabe_Item& item);
    void RV_Completed_For_Item_In_Store(Unlockabe_Item& item);
    void Watch_Ads_Clicked_For_Item_In_Gameplay(Unlockabe_Item& item);
    void RV_Completed_For_Item_In_Gameplay(Unlockabe_Item& item);
    void Watch_Ads_Clicked_For_Item_On_Level_Unlock(Unlockabe_Item& item);
    void RV_Completed_For_Item_On_Level_Unlock(Unlockabe_Item& item);
    void Watch_Ads_Clicked_On_Not_Enough_Coins_Popup();
    void RV_Completed_For_Coins();

    eng::Routine Delay_Load_Level();
    eng::Routine c_Delay_Start_Level();
    eng::Routine Delay_Show_End_Game_Screen();
};

}  // namespace neon
