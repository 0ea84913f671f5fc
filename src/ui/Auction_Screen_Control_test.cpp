// The auction on the real main scene: the offer and its labels, the delayed buttons, the best offer,
// the sale with its hand-over to the next level, the shop path, and a sale that happens only once.
#include "ui/Auction_Screen_Control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "auction/Auction_Test_Fixture.h"
#include "auction/Customer_Control.h"
#include "auction/Customer_Root.h"
#include "core/Game_Control.h"
#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "engine/fx/Haptics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Text_Label.h"
#include "items/Achievement_Control.h"
#include "items/Achievement_List.h"
#include "items/Game_Elements_Control.h"
#include "items/Upgrade_Screen_Control.h"
#include "monetization/Analytics_Control.h"
#include "monetization/Monetization_Test_Support.h"
#include "engine/render/Camera.h"
#include "ui/Audio_Control.h"
#include "ui/Camera_Control.h"
#include "ui/Delay_Show_Element.h"
#include "ui/UI_Control.h"

namespace neon {
namespace {

struct Auction : test::Main_Scene_Fixture {
    Auction_Screen_Control* screen = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Boot());
        Seconds(1.5f);  // the first level is in play and the remote settings have arrived
        ASSERT_TRUE(Orv::Game_Control->Playing);
        // Nothing unlocks, so the level end goes from the sale straight on to the next level.
        Orv::Achievement_Control->Achievements.clear();
        for (auto& list : Orv::Achievement_Control->Achievement_Lists)
            if (list)
                list->Achievements.clear();
        screen = Orv::UI_Control->Auction_Screen_Control.Get();
        ASSERT_NE(screen, nullptr);
    }
    // Opens the auction as the level end does once the level-completed screen has gone.
    void Open() {
        Orv::Game_Control->Playing = false;
        Orv::Main_Game_Control->OK_Clicked_On_Level_Completed_Screen();
    }
    eng::Scene_Object& Part(const char* path) {
        eng::Scene_Object* o = screen->Object().Find(path);
        if (!o)
            throw std::runtime_error(std::string("no ") + path);
        return *o;
    }
    bool Shown(const char* path) { return Part(path).Active_In_Hierarchy(); }
    std::string Offer_Text() { return screen->Offer_Amount->Text; }
    std::string Best_Text() { return screen->Offer_3X_Amount->Text; }
    size_t Played(const std::string& sound) {
        const auto& p = Orv::Audio_Control->Played();
        return static_cast<size_t>(std::count(p.begin(), p.end(), sound));
    }
};

TEST_F(Auction, OffersStayInTheirRangeAndTheBestOfferLabelShowsWhatItPays) {
    Open();
    int lowest = 1000, highest = 0;
    for (int i = 0; i < 400; ++i) {
        screen->Show_Offer();
        const int offer = screen->Current_Offer_Amount;
        lowest = std::min(lowest, offer);
        highest = std::max(highest, offer);
        ASSERT_EQ(Offer_Text(), "$ " + std::to_string(offer));
        ASSERT_EQ(Best_Text(), "$ " + std::to_string(3 * offer));
    }
    EXPECT_EQ(lowest, 150);
    EXPECT_EQ(highest, 249);  // never 250

    // With another factor the label follows it: 2.5 x 151 pays 377, and 377 is what it says.
    screen->Best_Offer_Multiply = 2.5f;
    screen->Offer_Min_Max = {151, 152};
    screen->Show_Offer();
    EXPECT_EQ(Best_Text(), "$ 377");
    screen->Give_Best_Offer();
    EXPECT_EQ(screen->Current_Offer_Amount, 377);
    EXPECT_EQ(Offer_Text(), "$ 377");
}

TEST_F(Auction, SellAndShopAppearAfterTheDelayAndTheBestOfferSwapsTheButtons) {
    Open();
    EXPECT_TRUE(screen->Object().Active_Self());
    EXPECT_TRUE(Shown("Offer_Bubble"));
    EXPECT_TRUE(Shown("Buttons_Regular/Best_Offer_Button"));
    EXPECT_FALSE(Shown("Buttons_After_Best_Offer"));
    EXPECT_FALSE(Shown("Buttons_Regular/Sell_It_Button"));
    EXPECT_FALSE(Shown("Shop_Button"));
    Seconds(1.4f);
    EXPECT_FALSE(Shown("Buttons_Regular/Sell_It_Button"));
    Seconds(0.15f);
    EXPECT_TRUE(Shown("Buttons_Regular/Sell_It_Button"));
    EXPECT_TRUE(Shown("Shop_Button"));

    const int first = screen->Current_Offer_Amount;
    screen->Best_Offer_Clicked();
    EXPECT_EQ(screen->Current_Offer_Amount, first);  // nothing until the video pays out
    EXPECT_EQ(test::Last_Event(app->Get_Engine(), "event"), "best_offer_clicked");
    EXPECT_EQ(eng::Haptics::Of(app->Get_Engine()).Last().Type, eng::Haptic_Type::Light_Impact);
    Orv::Main_Game_Control->RV_Completed_For_Auction();
    EXPECT_EQ(screen->Current_Offer_Amount, 3 * first);
    EXPECT_FALSE(Shown("Buttons_Regular"));
    EXPECT_TRUE(Shown("Buttons_After_Best_Offer/Sell_It_Button"));
    EXPECT_TRUE(Shown("Shop_Button"));
    // A second reward for the same auction raises nothing.
    Orv::Main_Game_Control->RV_Completed_For_Auction();
    EXPECT_EQ(screen->Current_Offer_Amount, 3 * first);
}

TEST_F(Auction, SellingPaysClosesAndTheNextLevelStartsWithTheIndexSaved) {
    Open();
    Seconds(1.6f);
    const int coins = Orv::Game_Control->Coins;
    const int offer = screen->Current_Offer_Amount;
    screen->Sell_It_Clicked();
    EXPECT_EQ(Orv::Game_Control->Coins, coins + offer);
    EXPECT_EQ(Played("Auction_Sell"), 1u);
    EXPECT_EQ(test::Last_Event(app->Get_Engine(), "event"), "sell_it_clicked");
    EXPECT_EQ(eng::Haptics::Of(app->Get_Engine()).Last().Type, eng::Haptic_Type::Success);
    EXPECT_FALSE(Shown("Offer_Bubble"));
    EXPECT_FALSE(Shown("Shop_Button"));
    EXPECT_TRUE(screen->Object().Active_Self());  // the pause before the hand-over
    Seconds(0.45f);
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 0);
    Seconds(0.1f);
    EXPECT_FALSE(screen->Object().Active_Self());
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 1);
    eng::Key_Value_Store& store = app->Get_Engine().Store();
    EXPECT_EQ(store.Get_Int(Game_Control::kLevel_Key), 1);
    EXPECT_EQ(store.Get_Int(Game_Control::kCoins_Key), coins + offer);
    Seconds(2.0f);  // 0.75 s auto-play wait, the fade, the load
    EXPECT_TRUE(Orv::Game_Control->Playing);
    EXPECT_EQ(Orv::Game_Control->Current_Scene_Name, "level_02");
}

TEST_F(Auction, ShopSellsForTheSameCoinsAndOpensTheUpgradeScreenInstead) {
    Open();
    Seconds(1.6f);
    const int coins = Orv::Game_Control->Coins;
    const int offer = screen->Current_Offer_Amount;
    screen->Shop_Clicked();
    EXPECT_TRUE(Orv::Main_Game_Control->Show_Shop);
    EXPECT_EQ(Orv::Game_Control->Coins, coins + offer);
    Seconds(0.6f);
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 1);
    EXPECT_FALSE(Orv::Main_Game_Control->Show_Shop);
    EXPECT_TRUE(Orv::UI_Control->Upgrade_Screen_Control->Object().Active_Self());
    Seconds(3.0f);
    EXPECT_FALSE(Orv::Game_Control->Playing);  // the next level waits for the upgrade screen's Done
}

TEST_F(Auction, ASignIsSoldOnceWhateverIsPressedOrPaidLater) {
    Open();
    Seconds(0.2f);
    const int coins = Orv::Game_Control->Coins;
    const int offer = screen->Current_Offer_Amount;
    screen->Sell_It_Clicked();  // sold before the buttons were due
    screen->Sell_It_Clicked();
    screen->Shop_Clicked();
    Orv::Main_Game_Control->RV_Completed_For_Auction();  // a late reward
    EXPECT_EQ(Orv::Game_Control->Coins, coins + offer);
    EXPECT_FALSE(Orv::Main_Game_Control->Show_Shop);
    EXPECT_EQ(screen->Current_Offer_Amount, offer);
    Seconds(1.5f);  // past the buttons' delay: the pending ones never come back
    EXPECT_FALSE(Part("Buttons_Regular/Sell_It_Button").Active_Self());
    EXPECT_FALSE(Part("Shop_Button").Active_Self());
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 1);  // handed over once
    EXPECT_EQ(Played("Auction_Sell"), 1u);
}

TEST_F(Auction, ARemoteButtonDelayIsTakenOnlyWhenItIsAUsableNumber) {
    struct Case {
        const char* text;
        float expected;
    };
    for (const Case& c : {Case{"-2", 0.0f}, Case{"0.75", 0.75f}, Case{"2E0", 2.0f}, Case{"10", 10.0f},
                          Case{"slow", 1.5f}, Case{"", 1.5f}, Case{"inf", 1.5f}, Case{"nan", 1.5f},
                          Case{"1e30", 1.5f}, Case{"10.5", 1.5f}, Case{"1.5s", 1.5f}}) {
        screen->Sell_It_Button_Delay = 1.5f;
        screen->Set_Sell_It_Button_Delay(c.text);
        EXPECT_FLOAT_EQ(screen->Sell_It_Button_Delay, c.expected) << '"' << c.text << '"';
    }
}

TEST_F(Auction, TheCustomerViewFollowsASecondLaterOnlyWhileTheAuctionIsOpen) {
    Orv::Game_Control->Set_Show_Customers(1);
    Customer_Control& customers = *Orv::Game_Elements_Control->Customer_Control;
    Camera_Control& camera = *Orv::Camera_Control;
    camera.Show_Glow_FX();  // as the lit sign leaves it
    Open();
    Seconds(0.9f);
    EXPECT_FALSE(Orv::Game_Elements_Control->Showroom_Elements->Active_Self());  // still the game view
    EXPECT_TRUE(camera.Glow_Camera->Active_Self());
    Seconds(0.2f);
    EXPECT_TRUE(Orv::Game_Elements_Control->Showroom_Elements->Active_Self());
    EXPECT_FALSE(camera.Glow_Camera->Active_Self());  // the room is lit for the customers
    EXPECT_TRUE(camera.Lights->Active_Self());
    EXPECT_EQ(customers.Live_Customers().size(), 3u);
    EXPECT_LT(glm::length(camera.Camera->Object().Position() - camera.Auction_Camera->Object().Position()),
              1e-4f);
    Seconds(0.5f);
    const size_t cheers = Played("Cheer");
    screen->Sell_It_Clicked();
    EXPECT_EQ(Played("Cheer"), cheers + 1);
    EXPECT_TRUE(customers.Live_Customers().front()->Marked_To_Remove);
    Seconds(0.6f);  // closed: the camera is home
    EXPECT_LT(glm::length(camera.Camera->Object().Position() - camera.Home_Camera->Object().Position()),
              1e-4f);

    // Next level, a sale at once: the view's second comes after the screen has closed.
    Seconds(2.4f);
    ASSERT_TRUE(Orv::Game_Control->Playing);
    Open();
    screen->Sell_It_Clicked();
    Seconds(0.6f);
    EXPECT_FALSE(screen->Is_Open());
    Orv::Game_Elements_Control->Show_Game_View();
    Seconds(0.5f);  // the second has passed: the scene is left as it was
    EXPECT_FALSE(Orv::Game_Elements_Control->Showroom_Elements->Active_Self());
}

TEST_F(Auction, WithoutCustomersTheViewStaysAndNobodyCheers) {
    Orv::Game_Control->Set_Show_Customers(0);
    Open();
    Seconds(1.6f);
    EXPECT_FALSE(Orv::Game_Elements_Control->Showroom_Elements->Active_Self());
    screen->Sell_It_Clicked();
    EXPECT_EQ(Played("Cheer"), 0u);
    Seconds(0.6f);
    EXPECT_EQ(Orv::Game_Control->Current_Level_Index, 1);
    // The closed auction leaves the home view, whichever view it was shown over.
    EXPECT_TRUE(Orv::Game_Elements_Control->Showroom_Elements->Active_Self());
}

}  // namespace
}  // namespace neon
