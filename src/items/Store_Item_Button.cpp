/*
 * Shows one store item as a button and passes presses on to the upgrade screen. Linking an item
 * redraws at once; a later state change appears only when Update_Button is called again, since
 * Update does nothing but run the countdown. That countdown limits how often a video-locked item
 * can be pressed.
 */
#include "items/Store_Item_Button.h"

#include "core/Orv.h"
#include "core/Tutorial_Control.h"
#include "engine/fx/Haptics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text_Label.h"
#include "items/Store_Item.h"
#include "items/Upgrade_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon {

void Store_Item_Button::Describe(eng::Field_List<Store_Item_Button>& f) {
    f("Store_Item", &Store_Item_Button::Store_Item)("In_Use_View", &Store_Item_Button::In_Use_View)(
        "Owned_View", &Store_Item_Button::Owned_View)("Buyable_View", &Store_Item_Button::Buyable_View)(
        "Buy_Confirm_Bg", &Store_Item_Button::Buy_Confirm_Bg)(
        "Watch_Ads_View", &Store_Item_Button::Watch_Ads_View)("Locked_View", &Store_Item_Button::Locked_View)(
        "Item_Icon", &Store_Item_Button::Item_Icon)("Item_Price", &Store_Item_Button::Item_Price)(
        "Unlock_Level", &Store_Item_Button::Unlock_Level)("Click_Countdown",
                                                          &Store_Item_Button::Click_Countdown);
    f.Operation("Click_Button", &Store_Item_Button::Click_Button);
}
ENG_REGISTER_COMPONENT(Store_Item_Button);

using e_Item_State = Unlockabe_Item::e_Item_State;

void Store_Item_Button::Update() {
    const ::neon::Store_Item* item = Store_Item.Get();
    // The timer stands still in other states. Its last step may carry it just below zero, which
    // the tests for more than zero treat as finished.
    if (item && item->State == e_Item_State::Watch_Ads_Locked && Click_Countdown > 0.0f)
        Click_Countdown -= Get_Engine().Get_Time().Delta;
}

void Store_Item_Button::Set_Linked_Store_Item(::neon::Store_Item& item) {
    Store_Item = &item;
    Update_Button();
}

void Store_Item_Button::Update_Button() {
    ::neon::Store_Item* item = Store_Item.Get();
    if (!item)
        return;
    // The faces go dark first so that at most one is lit below. Buy_Confirm_Bg is in the list but
    // belongs to no state, so it stays dark after a redraw.
    for (auto* face :
         {&In_Use_View, &Owned_View, &Buyable_View, &Buy_Confirm_Bg, &Watch_Ads_View, &Locked_View})
        if (eng::Scene_Object* o = face->Get())
            o->Set_Active(false);
    if (eng::Picture* icon = Item_Icon.Get()) {
        const eng::Picture* found = item->Get_Item_Icon();
        // The button's picture takes the found icon's look; no icon leaves it blank.
        icon->Sprite = found ? found->Sprite : std::string();
    }
    if (eng::Text_Label* price = Item_Price.Get())
        price->Text = std::to_string(item->Price);
    // An item without an unlock level keeps whatever text the label already had.
    if (eng::Text_Label* level = Unlock_Level.Get(); level && item->Unlock_Level > 0)
        level->Text = "Lvl " + std::to_string(item->Unlock_Level);
    // Locked is the starting choice, so it also covers a state the switch does not name.
    const eng::Ref<eng::Scene_Object>* face = &Locked_View;
    switch (item->State) {
        case e_Item_State::Watch_Ads_Locked: face = &Watch_Ads_View; break;
        case e_Item_State::Buyable: face = &Buyable_View; break;
        case e_Item_State::Owned: face = &Owned_View; break;
        case e_Item_State::In_Use: face = &In_Use_View; break;
        default: break;
    }
    if (eng::Scene_Object* o = face->Get())
        o->Set_Active(true);
}

void Store_Item_Button::Click_Button() {
    ::neon::Store_Item* item = Store_Item.Get();
    if (!item)
        return;
    // After a press starts the 5 seconds, another with 3 seconds left is dropped here, with no
    // haptics and no tutorial change. Other states ignore the timer, so buying and using respond
    // to each press.
    if (item->State == e_Item_State::Watch_Ads_Locked && Click_Countdown > 0.0f)
        return;
    Click_Countdown = Click_Interval;
    Orv::UI_Control->Upgrade_Screen_Control->Click_Item(*item);
    eng::Haptics::Of(Get_Engine()).Play(eng::Haptic_Type::Light_Impact, this);
    Orv::Tutorial_Control->Hide_Tutorial_Store_Menu();
}

}  // namespace neon
