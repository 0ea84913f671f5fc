/*
 * Sells the finished sign once per auction: a random offer is shown, can be multiplied once, and
 * is paid out in coins. Presses and rewards test open_, sold_ and best_offer_given_ and do nothing
 * when their moment has passed. Sell pays at once, while Sold_Sequence waits before it closes the
 * screen and hands over to Main_Game_Control. Both routines carry the number of the auction that
 * started them and compare it with auction_ after their wait.
 */
#include "ui/Auction_Screen_Control.h"

#include <algorithm>
#include <cmath>

#include "auction/Customer_Control.h"
#include "core/Game_Control.h"
#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "engine/fx/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/services/Number_Text.h"
#include "engine/ui/Text_Label.h"
#include "items/Game_Elements_Control.h"
#include "monetization/Analytics_Control.h"
#include "ui/Audio_Control.h"
#include "ui/Camera_Control.h"
#include "ui/Delay_Show_Element.h"
#include "ui/UI_Control.h"

namespace neon {

void Auction_Screen_Control::Describe(eng::Field_List<Auction_Screen_Control>& f) {
    f("Offer_Bubble", &Auction_Screen_Control::Offer_Bubble)(
        "Offer_Amount", &Auction_Screen_Control::Offer_Amount)("Offer_3X_Amount",
                                                               &Auction_Screen_Control::Offer_3X_Amount)(
        "Buttons_Regular", &Auction_Screen_Control::Buttons_Regular)(
        "Delay_Show_Sell_It_Button", &Auction_Screen_Control::Delay_Show_Sell_It_Button)(
        "Delay_Show_Shop_Button", &Auction_Screen_Control::Delay_Show_Shop_Button)(
        "Sell_It_Button_Delay", &Auction_Screen_Control::Sell_It_Button_Delay)(
        "Buttons_After_Best_Offer", &Auction_Screen_Control::Buttons_After_Best_Offer)(
        "Current_Offer_Amount", &Auction_Screen_Control::Current_Offer_Amount)(
        "Offer_Min_Max", &Auction_Screen_Control::Offer_Min_Max)(
        "Best_Offer_Multiply", &Auction_Screen_Control::Best_Offer_Multiply)(
        "Wait_After_Selling", &Auction_Screen_Control::Wait_After_Selling);
    f.Operation("Show_Auction_Screen", &Auction_Screen_Control::Show_Auction_Screen);
    f.Operation("Sell_It_Clicked", &Auction_Screen_Control::Sell_It_Clicked);
    f.Operation("Shop_Clicked", &Auction_Screen_Control::Shop_Clicked);
    f.Operation("Best_Offer_Clicked", &Auction_Screen_Control::Best_Offer_Clicked);
}
ENG_REGISTER_COMPONENT(Auction_Screen_Control);

namespace {

// An unset reference is skipped, so a scene that lacks this part still runs the auction.
void Set_Shown(const eng::Ref<eng::Scene_Object>& o, bool shown) {
    if (eng::Scene_Object* p = o.Get())
        p->Set_Active(shown);
}

void Show_Price(const eng::Ref<eng::Text_Label>& label, int amount) {
    if (eng::Text_Label* l = label.Get())
        l->Text = "$ " + std::to_string(amount);
}

}  // namespace

void Auction_Screen_Control::Show_Auction_Screen() {
    // Raised before any routine starts, so each gets the new number. If auction 1 still has a
    // routine waiting when auction 2 opens, it wakes, finds 1 != 2 and stops.
    ++auction_;
    open_ = true;
    sold_ = false;
    best_offer_given_ = false;
    Object().Set_Active(true);
    if (Orv::Game_Control->Show_Customers)
        Start_Routine(Delay_Show_Customer_View(auction_));
    Show_Offer();
}

eng::Routine Auction_Screen_Control::Delay_Show_Customer_View(unsigned auction) {
    co_await eng::Wait_Seconds{1.0f};
    // A quick sale may have closed this auction within the second: the scene is the home view's then.
    if (auction != auction_ || !open_ || sold_)
        co_return;
    Camera_Control& camera = *Orv::Camera_Control;
    if (const eng::Camera* placement = camera.Auction_Camera.Get())
        camera.Animate_Camera(*placement, 0.0f);
    Orv::Game_Elements_Control->Show_Auction_View();
    if (Customer_Control* customers = Orv::Game_Elements_Control->Customer_Control.Get())
        customers->Prepare();
    Orv::Camera_Control->Hide_Glow_FX();
}

void Auction_Screen_Control::Show_Offer() {
    Current_Offer_Amount = Get_Engine().Get_Random().Range(Offer_Min_Max.x, Offer_Min_Max.y);
    Show_Price(Offer_Amount, Current_Offer_Amount);
    // Best_Offer_Amount works from Current_Offer_Amount, so the new offer must be stored first:
    // with a factor of 3, an offer of 200 shows "$ 200" and "$ 600".
    Show_Price(Offer_3X_Amount, Best_Offer_Amount());
    Set_Shown(Offer_Bubble, true);
    Set_Shown(Buttons_Regular, true);
    Set_Shown(Buttons_After_Best_Offer, false);
    if (Delay_Show_Element* d = Delay_Show_Sell_It_Button.Get())
        d->Show_Element(Sell_It_Button_Delay);
    if (Delay_Show_Element* d = Delay_Show_Shop_Button.Get())
        d->Show_Element(Sell_It_Button_Delay);
}

int Auction_Screen_Control::Best_Offer_Amount() const {
    // Kept inside the int range whatever the content's factor.
    const double best =
        std::floor(static_cast<double>(Best_Offer_Multiply * static_cast<float>(Current_Offer_Amount)));
    // Written as a negated test so that NaN gives 0 too, along with zero and negative products.
    // Otherwise the fraction is dropped (2.5 x 151 = 377.5 pays 377), and the cap at 1e9 keeps the
    // cast within int.
    if (!(best > 0.0))
        return 0;
    return best >= 1e9 ? 1000000000 : static_cast<int>(best);
}

void Auction_Screen_Control::Best_Offer_Clicked() {
    if (!open_ || sold_ || best_offer_given_)
        return;
    // No flag is set here, so the button can ask again if a video does not pay out;
    // best_offer_given_ changes only with the reward.
    Orv::Main_Game_Control->Best_Offer_Clicked_In_Auction();
    Orv::Analytics_Control->Send_Best_Offer_Clicked();
    eng::Haptics::Of(Get_Engine()).Play(eng::Haptic_Type::Light_Impact, this);
}

void Auction_Screen_Control::Give_Best_Offer() {
    // A reward that arrives twice, after the sale or with the screen closed multiplies nothing.
    if (!open_ || sold_ || best_offer_given_) {
        Get_Engine().Log().Info(Object().Name() + ": Give_Best_Offer(): no open offer to raise");
        return;
    }
    Update_Offer_3X();
}

// Has no guard of its own: each call multiplies the current offer again, 200 to 600 to 1800.
// Give_Best_Offer holds it to once per auction.
void Auction_Screen_Control::Update_Offer_3X() {
    best_offer_given_ = true;
    Current_Offer_Amount = Best_Offer_Amount();
    Show_Price(Offer_Amount, Current_Offer_Amount);
    Set_Shown(Buttons_Regular, false);
    Set_Shown(Buttons_After_Best_Offer, true);
}

void Auction_Screen_Control::Sell_It_Clicked() {
    if (!open_ || sold_)
        return;
    Sell();
}

void Auction_Screen_Control::Shop_Clicked() {
    if (!open_ || sold_)
        return;
    // Requested before the sale, so the wish for the shop already stands when Sold_Sequence calls
    // Auction_Complete.
    Orv::Main_Game_Control->Show_Shop_On_Home();
    Sell();
}

// Relies on its callers having tested open_ and sold_. The flag is set before anything else, so a
// press or reward arriving from here on is turned away.
void Auction_Screen_Control::Sell() {
    sold_ = true;
    Orv::Game_Control->Earn_Coins(Current_Offer_Amount);
    Play_Sold_Animation();
    Orv::Audio_Control->Play("Auction_Sell");
    Orv::Analytics_Control->Send_Sell_It_Clicked();
    eng::Haptics::Of(Get_Engine()).Play(eng::Haptic_Type::Success, this);
}

// Besides the effects, this starts the routine that closes the screen; it neither pays nor sets
// sold_.
void Auction_Screen_Control::Play_Sold_Animation() {
    Set_Shown(Offer_Bubble, false);
    Set_Shown(Buttons_Regular, false);
    Set_Shown(Buttons_After_Best_Offer, false);
    // Both pending buttons are dropped, so neither can come back and sell this sign again.
    if (Delay_Show_Element* d = Delay_Show_Shop_Button.Get())
        d->Hide_Element();
    if (Delay_Show_Element* d = Delay_Show_Sell_It_Button.Get())
        d->Hide_Element();
    if (Orv::Game_Control->Show_Customers)
        if (Customer_Control* customers = Orv::Game_Elements_Control->Customer_Control.Get())
            customers->Happy_Customer();
    Orv::UI_Control->Play_Mini_Confetti();
    Start_Routine(Sold_Sequence(auction_));
}

eng::Routine Auction_Screen_Control::Sold_Sequence(unsigned auction) {
    co_await eng::Wait_Seconds{Wait_After_Selling};
    // If the screen was hidden during the pause, the hand-over is dropped as well.
    if (auction != auction_ || !open_)
        co_return;
    // Closing comes first: in the reverse order, the home camera and view would overwrite any view
    // that Auction_Complete sets up.
    Hide_Auction_Screen();
    Orv::Main_Game_Control->Auction_Complete();
}

void Auction_Screen_Control::Hide_Auction_Screen() {
    open_ = false;
    Object().Set_Active(false);
    Camera_Control& camera = *Orv::Camera_Control;
    // The glow may still be on if Delay_Show_Customer_View never got to hide it, as with customers
    // off or a sale within the first second.
    camera.Hide_Glow_FX();
    if (const eng::Camera* placement = camera.Home_Camera.Get())
        camera.Animate_Camera(*placement, 0.0f);
    Orv::Game_Elements_Control->Show_Home_View();
}

void Auction_Screen_Control::Set_Sell_It_Button_Delay(const std::string& text) {
    float value = 0;
    // The finite test is needed beside the maximum: NaN and minus infinity are not greater than
    // it, and the clamp below would turn both into 0.
    if (!eng::Number_Text::Parse_Float(text, value) || !std::isfinite(value) ||
        value > kMax_Sell_It_Button_Delay) {
        Get_Engine().Log().Info(Object().Name() +
                                ": Set_Sell_It_Button_Delay(): not a usable delay: " + text);
        return;
    }
    // "-2" becomes 0 and "10" is kept, while "10.5" was refused above. The value is read when
    // Show_Offer starts the buttons, so a change applies from the next offer.
    Sell_It_Button_Delay = std::max(0.0f, value);
}

}  // namespace neon
