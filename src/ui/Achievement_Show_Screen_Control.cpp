/*
 * Presents an unlocked item at the end of a level and lets the player claim, buy, skip or watch an
 * ad for it. Show_Screen() takes the first item of the list, remembers it in Unlocked_Item and
 * picks one of three button sets from its lock state and price. The handlers act only while
 * Is_Open() holds, and they finish through Achievement_Control's Show_Complete() instead of hiding
 * the screen themselves. An ad takes two steps: the click requests it, and a later
 * Ads_Watched_For_Item_On_Level_Unlock() call completes the screen.
 */
#include "ui/Achievement_Show_Screen_Control.h"

#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "engine/fx/Animator.h"
#include "engine/fx/Haptics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text_Label.h"
#include "items/Achievement_Control.h"
#include "items/Store_Item_Group.h"
#include "items/Unlockabe_Item.h"
#include "monetization/Analytics_Control.h"
#include "ui/Audio_Control.h"
#include "ui/Delay_Show_Element.h"

namespace neon {

// Pairs names with members. The strings are separate from the C++ identifiers, so renaming a
// member does not change its string.
void Achievement_Show_Screen_Control::Describe(eng::Field_List<Achievement_Show_Screen_Control>& f) {
    f("Item_View", &Achievement_Show_Screen_Control::Item_View)("Item_Image",
                                                                &Achievement_Show_Screen_Control::Item_Image)(
        "Unlocked_Item", &Achievement_Show_Screen_Control::Unlocked_Item)(
        "RV_Claim_Buttons", &Achievement_Show_Screen_Control::RV_Claim_Buttons)(
        "RV_Skip_Button", &Achievement_Show_Screen_Control::RV_Skip_Button)(
        "Free_Claim_Buttons", &Achievement_Show_Screen_Control::Free_Claim_Buttons)(
        "Buy_Now_Buttons", &Achievement_Show_Screen_Control::Buy_Now_Buttons)(
        "Buy_Skip_Button", &Achievement_Show_Screen_Control::Buy_Skip_Button)(
        "Info_Text", &Achievement_Show_Screen_Control::Info_Text)(
        "Click_Countdown", &Achievement_Show_Screen_Control::Click_Countdown);
    f.Operation("Watch_Ads_Clicked", &Achievement_Show_Screen_Control::Watch_Ads_Clicked);
    f.Operation("Skip_Clicked", &Achievement_Show_Screen_Control::Skip_Clicked);
    f.Operation("Claim_Clicked", &Achievement_Show_Screen_Control::Claim_Clicked);
    f.Operation("Buy_Now_Clicked", &Achievement_Show_Screen_Control::Buy_Now_Clicked);
}
ENG_REGISTER_COMPONENT(Achievement_Show_Screen_Control);

namespace {
// An empty reference is skipped here and in the two helpers below, so a screen without some of the
// buttons still works.
void Set_Shown(const eng::Ref<eng::Scene_Object>& object, bool shown) {
    if (eng::Scene_Object* o = object.Get())
        o->Set_Active(shown);
}
void Hide_Delayed(const eng::Ref<Delay_Show_Element>& element) {
    if (Delay_Show_Element* e = element.Get())
        e->Hide_Element();
}
void Show_Delayed(const eng::Ref<Delay_Show_Element>& element, float delay) {
    if (Delay_Show_Element* e = element.Get())
        e->Show_Element(delay);
}
}  // namespace

// The countdown may end slightly below zero, which is why it is tested with > 0 and not for
// equality.
void Achievement_Show_Screen_Control::Update() {
    if (Click_Countdown > 0.0f)
        Click_Countdown -= Get_Engine().Get_Time().Delta;
}

// The null check comes before the call, and handlers rely on it when they use Achievement_Control
// unchecked after this returns true.
bool Achievement_Show_Screen_Control::Is_Open() const {
    return Object().Active_Self() && Orv::Achievement_Control &&
           Orv::Achievement_Control->Completion_Pending();
}

void Achievement_Show_Screen_Control::Show_Screen(const std::vector<Unlockable_Info>& list) {
    // A wait left from an earlier showing must not swallow the first click on this one.
    Click_Countdown = 0.0f;
    // Both an empty list and an empty reference in its first entry end up as null; front() may not
    // be called on an empty list.
    Unlockabe_Item* item = list.empty() ? nullptr : list.front().Unlockabe_Item.Get();
    if (!item) {
        // Nothing to present: the level end goes on as if the screen had been closed.
        Get_Engine().Log().Warning(Object().Name() + ": Show_Screen(): nothing to present");
        Orv::Achievement_Control->Show_Complete();
        return;
    }
    Unlocked_Item = item;
    Object().Set_Active(true);
    // Stays for an ad-locked or zero-price item that is not a group.
    std::string info = "Free";
    // Exactly a group (not some other kind that derives from one) shows its title.
    if (std::string(item->Type_Name()) == Store_Item_Group::Static_Type_Name)
        info = item->Get_Item_Title();
    // The lock state is tested before the price, so an ad-locked item offers the video even if it
    // has a price.
    if (item->State == Unlockabe_Item::e_Item_State::Watch_Ads_Locked) {
        Show_RV_Claim_Buttons();
    } else if (item->Price <= 0) {
        Show_Regular_Claim_Buttons();
    } else {
        // A price replaces a group's title too: 500 shows as "$500".
        info = "$" + std::to_string(item->Price);
        Show_Buy_Now_Buttons();
    }
    if (eng::Text_Label* text = Info_Text.Get())
        text->Text = info;
    if (eng::Picture* image = Item_Image.Get()) {
        const eng::Picture* icon = item->Get_Item_Icon();
        // Without an icon the sprite is cleared, so the previous item's picture does not linger.
        image->Sprite = icon ? icon->Sprite : std::string();
    }
    if (eng::Animator* view = Item_View.Get())
        view->Play("Item_Animation");
    Orv::Audio_Control->Play_New_Item();
    eng::Haptics::Of(Get_Engine()).Play(eng::Haptic_Type::Success, this);
}

// Unlocked_Item is kept, but a late ad callback does nothing, because Is_Open() is false once the
// object is inactive.
void Achievement_Show_Screen_Control::Hide_Screen() {
    Hide_Delayed(RV_Skip_Button);
    Hide_Delayed(Buy_Skip_Button);
    Object().Set_Active(false);
}

// Like the other two variants, this sets all three button groups, so nothing carries over from the
// item shown before. The skip button follows after kSkip_Delay.
void Achievement_Show_Screen_Control::Show_RV_Claim_Buttons() {
    Set_Shown(RV_Claim_Buttons, true);
    Set_Shown(Free_Claim_Buttons, false);
    Set_Shown(Buy_Now_Buttons, false);
    Hide_Delayed(Buy_Skip_Button);
    Show_Delayed(RV_Skip_Button, kSkip_Delay);
}

// A free item has no skip button; claiming is the way on.
void Achievement_Show_Screen_Control::Show_Regular_Claim_Buttons() {
    Set_Shown(RV_Claim_Buttons, false);
    Set_Shown(Free_Claim_Buttons, true);
    Set_Shown(Buy_Now_Buttons, false);
    Hide_Delayed(RV_Skip_Button);
    Hide_Delayed(Buy_Skip_Button);
}

void Achievement_Show_Screen_Control::Show_Buy_Now_Buttons() {
    Set_Shown(RV_Claim_Buttons, false);
    Set_Shown(Free_Claim_Buttons, false);
    Set_Shown(Buy_Now_Buttons, true);
    Hide_Delayed(RV_Skip_Button);
    Show_Delayed(Buy_Skip_Button, kSkip_Delay);
}

void Achievement_Show_Screen_Control::Watch_Ads_Clicked() {
    Unlockabe_Item* item = Unlocked_Item.Get();
    if (!Is_Open() || !item || Click_Countdown > 0.0f)
        return;
    // Started before the request, so repeated clicks within Click_Interval are ignored. The screen
    // stays open until the ad is reported as watched.
    Click_Countdown = Click_Interval;
    Orv::Main_Game_Control->Watch_Ads_Clicked_For_Item_On_Level_Unlock(*item);
    Orv::Analytics_Control->Send_Watch_Ads_Clicked_On_Unlock_Screen(item->Get_Item_Name());
}

void Achievement_Show_Screen_Control::Skip_Clicked() {
    if (!Is_Open())
        return;
    const Unlockabe_Item* item = Unlocked_Item.Get();
    // The name is copied before completion, so the report does not depend on the item afterwards.
    // A lost item gives an empty name and can still be skipped.
    const std::string name = item ? item->Get_Item_Name() : std::string();
    Orv::Achievement_Control->Show_Complete();
    Orv::Analytics_Control->Send_Skip_Clicked_On_Unlock_Screen(name);
}

void Achievement_Show_Screen_Control::Claim_Clicked() {
    if (Is_Open())
        Orv::Achievement_Control->Show_Complete();
}

void Achievement_Show_Screen_Control::Buy_Now_Clicked() {
    Unlockabe_Item* item = Unlocked_Item.Get();
    if (!Is_Open() || !item)
        return;
    // Completion and the report follow only a successful purchase.
    if (!item->Buy_Item())
        return;  // the coins popup offers the price for a video; the screen stays as it is
    const std::string name = item->Get_Item_Name();
    Orv::Achievement_Control->Show_Complete();
    Orv::Analytics_Control->Send_Buy_Now_Clicked_On_Unlock_Screen(name);
}

void Achievement_Show_Screen_Control::Ads_Watched_For_Item_On_Level_Unlock() {
    if (Is_Open())
        Orv::Achievement_Control->Show_Complete();
}

// Compares identity, not name: an ad watched for another item leaves this screen open.
void Achievement_Show_Screen_Control::Ads_Watched_For_Item_On_Level_Unlock(const Unlockabe_Item& item) {
    if (Unlocked_Item.Get() == &item)
        Ads_Watched_For_Item_On_Level_Unlock();
}

}  // namespace neon
