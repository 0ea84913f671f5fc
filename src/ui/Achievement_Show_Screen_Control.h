// Achievement_Show_Screen_Control: the level-end screen that presents a newly unlocked item — claim it, buy it,
// watch a video for it, or skip it.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/Unlockable_Info.h"

namespace eng {
class Animator;
class Picture;
class Text_Label;
}  // namespace eng

namespace neon {

class Delay_Show_Element;
class Unlockabe_Item;

class Achievement_Show_Screen_Control : public eng::Component {
    ENG_COMPONENT(Achievement_Show_Screen_Control)
public:
    static inline float Click_Interval = 5.0f;  // seconds between two video requests
    static constexpr float kSkip_Delay = 1.5f;  // seconds before a skip button shows

    eng::Ref<eng::Animator> Item_View;  // plays "Item_Animation" when the screen opens
    eng::Ref<eng::Picture> Item_Image;
    eng::Ref<::neon::Unlockabe_Item> Unlocked_Item;  // the item presented
    eng::Ref<eng::Scene_Object> RV_Claim_Buttons;    // claim with a rewarded video
    eng::Ref<Delay_Show_Element> RV_Skip_Button;     // shown a moment after the video buttons
    eng::Ref<eng::Scene_Object> Free_Claim_Buttons;
    eng::Ref<eng::Scene_Object> Buy_Now_Buttons;
    // The way out of the buy buttons when the coins are short (shown a moment after them).
    eng::Ref<Delay_Show_Element> Buy_Skip_Button;
    eng::Ref<eng::Text_Label> Info_Text;  // the group's title, "Free" or "$" and the price
    float Click_Countdown = 0.0f;         // time left before the video button takes another press

    void Update() override;

    // Opens the screen on the first entry's item (the others of the list are unlocked but not
    // presented); an empty list closes the unlock step at once.
    void Show_Screen(const std::vector<Unlockable_Info>& list);
    void Hide_Screen();
    void Show_RV_Claim_Buttons();
    void Show_Regular_Claim_Buttons();
    void Show_Buy_Now_Buttons();

    // Button actions. Each acts only while the screen is open.
    void Watch_Ads_Clicked();
    void Skip_Clicked();
    void Claim_Clicked();
    void Buy_Now_Clicked();
    // The video for the presented item has paid out (the item took its reward first): the
    // screen closes and the level end goes on. A reward for another item, or one arriving after
    // the screen closed, changes nothing here.
    void Ads_Watched_For_Item_On_Level_Unlock();
    void Ads_Watched_For_Item_On_Level_Unlock(const Unlockabe_Item& item);

    // The screen is up and its completion has not run yet.
    bool Is_Open() const;
};

}  // namespace neon
