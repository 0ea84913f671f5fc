// The upgrade screen: a group's store menu of item buttons, their faces, presses and throttle, closing
// with a save, plus buttons of the groups in use, and the item icons.
#include "items/Upgrade_Screen_Control.h"

#include <algorithm>
#include <stdexcept>

#include "auction/Customer_Control.h"
#include "auction/Customer_Root.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "core/Tutorial_Control.h"
#include "ui/Camera_Control.h"
#include "engine/fx/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Scroll_View.h"
#include "engine/ui/Text_Label.h"
#include "engine/ui/Widget.h"
#include "items/Items_Test_Fixture.h"
#include "items/Store_Item_Button.h"
#include "items/Upgrade_Button.h"
#include "monetization/Monetization_Control.h"
#include "monetization/Monetization_Test_Support.h"
#include "ui/Game_Screen_Control.h"
#include "ui/Home_Screen_Control.h"
#include "ui/Message_Popup_Control.h"
#include "ui/UI_Control.h"

namespace neon::test {
namespace {

using Upgrade_Screen = Items_Fixture;
using S = Unlockabe_Item::e_Item_State;

struct Store_Menu_View {
    Upgrade_Screen_Control& screen;
    std::vector<Store_Item_Button*> Buttons() const {
        return screen.Store_Menu_Content->Get_Components_In_Children<Store_Item_Button>(false);
    }
    Store_Item_Button& For(const std::string& name) const {
        for (Store_Item_Button* b : Buttons())
            if (b->Store_Item->Get_Item_Name() == name)
                return *b;
        throw std::runtime_error("no button for " + name);
    }
    // The one face shown, by name.
    static std::string Face(const Store_Item_Button& b) {
        std::string shown;
        for (const auto* face : {&b.In_Use_View, &b.Owned_View, &b.Buyable_View, &b.Buy_Confirm_Bg,
                                 &b.Watch_Ads_View, &b.Locked_View})
            if ((*face)->Active_Self())
                shown += (shown.empty() ? "" : "+") + (*face)->Name();
        return shown;
    }
};

Store_Item_Group& Group(Items_Fixture& f, const std::string& name) {
    return static_cast<Store_Item_Group&>(f.Content_Item(name));
}

TEST_F(Upgrade_Screen, AStoreMenuShowsOneButtonPerItemWithTheFaceOfItsState) {
    Upgrade_Screen_Control& screen = *Orv::UI_Control->Upgrade_Screen_Control;
    Store_Menu_View menu{screen};
    Content_Item("Arc_Lamp").State = S::Watch_Ads_Locked;
    Content_Item("Floor_Lamp").Unlock_Level = 2;
    screen.Scroll_Rect->Set_Scroll_Position(1.0f);  // where an earlier menu was left
    Group(*this, "Lamps").Show_Store_Menu();

    EXPECT_TRUE(screen.Object().Active_Self());
    EXPECT_TRUE(screen.Store_Menu->Active_Self());
    EXPECT_FALSE(screen.Screen_Buttons->Active_Self());
    EXPECT_EQ(screen.Active_Item_Group.Get(), &Group(*this, "Lamps"));
    EXPECT_EQ(screen.Group_Title->Text, "LAMPS");
    ASSERT_EQ(menu.Buttons().size(), 3u);
    EXPECT_EQ(Store_Menu_View::Face(menu.For("Desk_Lamp")), "In_Use_View");
    EXPECT_EQ(Store_Menu_View::Face(menu.For("Floor_Lamp")), "Locked_View");
    EXPECT_EQ(Store_Menu_View::Face(menu.For("Arc_Lamp")), "Watch_Ads_View");
    EXPECT_EQ(menu.For("Floor_Lamp").Item_Price->Text, "300");
    EXPECT_EQ(menu.For("Floor_Lamp").Unlock_Level->Text, "Lvl 2");
    EXPECT_EQ(menu.For("Desk_Lamp").Unlock_Level->Text, "LOCKED");  // level 0: the label keeps its own text
    EXPECT_EQ(menu.For("Desk_Lamp").Item_Icon->Sprite, "icon_desk_lamp");
    EXPECT_EQ(screen.Scroll_Rect->Scroll_Position, 0.0f);  // the strip opens at its left end
    // Side by side, left to right in the group's order.
    const auto buttons = menu.Buttons();
    EXPECT_LT(buttons[0]->Get_Component<eng::Widget>()->Offset_Min.x,
              buttons[1]->Get_Component<eng::Widget>()->Offset_Min.x);
}

TEST_F(Upgrade_Screen, APressBuysAndRefreshesEveryFaceInTheSamePress) {
    Store_Menu_View menu{*Orv::UI_Control->Upgrade_Screen_Control};
    Content_Item("Floor_Lamp").State = S::Buyable;
    Orv::Game_Control->Coins = 500;
    Group(*this, "Lamps").Show_Store_Menu();
    menu.For("Floor_Lamp").Click_Button();
    EXPECT_EQ(Orv::Game_Control->Coins, 200);
    EXPECT_EQ(Store_Menu_View::Face(menu.For("Floor_Lamp")), "In_Use_View");
    EXPECT_EQ(Store_Menu_View::Face(menu.For("Desk_Lamp")), "Owned_View");
}

TEST_F(Upgrade_Screen, AVideoLockedButtonTakesOnePressPerFiveSecondsOthersAreNeverThrottled) {
    Store_Menu_View menu{*Orv::UI_Control->Upgrade_Screen_Control};
    Content_Item("Arc_Lamp").State = S::Watch_Ads_Locked;
    Group(*this, "Lamps").Show_Store_Menu();
    auto videos = [this] { return Rewarded_Requests(Engine(), "Store"); };

    menu.For("Arc_Lamp").Click_Button();
    menu.For("Arc_Lamp").Click_Button();
    EXPECT_EQ(videos(), 1);
    Frames(295);
    menu.For("Arc_Lamp").Click_Button();
    EXPECT_EQ(videos(), 1);
    Frames(10);
    menu.For("Arc_Lamp").Click_Button();
    EXPECT_EQ(videos(), 2);

    Store_Item_Button& locked = menu.For("Floor_Lamp");
    locked.Store_Item->Unlock_Level = 2;
    eng::Text_Label& message = *Orv::UI_Control->Message_Popup_Control->Message_Text;
    locked.Click_Button();
    EXPECT_EQ(message.Text, "Reach Level 2 to unlock!");
    message.Text.clear();
    locked.Click_Button();
    EXPECT_EQ(message.Text, "Reach Level 2 to unlock!");
}

TEST_F(Upgrade_Screen, ClosingTheStoreMenuRemovesItsButtonsAndSaves) {
    Upgrade_Screen_Control& screen = *Orv::UI_Control->Upgrade_Screen_Control;
    Store_Menu_View menu{screen};
    Group(*this, "Lamps").Show_Store_Menu();
    Content_Item("Floor_Lamp").State = S::Owned;
    screen.Hide_Store_Menu();
    EXPECT_TRUE(Logged("Game Data Saved!"));
    EXPECT_NE(store->Get_String("Store_Items_Data").find("Floor_Lamp>3"), std::string::npos);
    EXPECT_EQ(screen.Active_Item_Group.Get(), nullptr);
    EXPECT_FALSE(screen.Store_Menu->Active_Self());
    EXPECT_TRUE(screen.Screen_Buttons->Active_Self());
    Frames(1);
    EXPECT_TRUE(menu.Buttons().empty());
    EXPECT_TRUE(screen.Item_Button_Prefab.Get() != nullptr);  // the template stays
}

TEST_F(Upgrade_Screen, PlusButtonsShowOnlyForGroupsInUse) {
    Upgrade_Screen_Control& screen = *Orv::UI_Control->Upgrade_Screen_Control;
    Orv::UI_Control->Home_Screen_Control->Upgrade_Button_Clicked();  // the home shop button
    EXPECT_TRUE(screen.Object().Active_Self());
    auto plus = [this](const std::string& group) {
        return Group(*this, group).Object().Find("Upgrade_Button")->Active_Self();
    };
    EXPECT_TRUE(plus("Lamps"));
    EXPECT_TRUE(plus("Heaters_Root"));
    EXPECT_FALSE(plus("Plants"));  // locked
    EXPECT_FALSE(plus("Frames_Root"));

    // Touching a plus spot opens its group's store menu and hides every plus button.
    Group(*this, "Posters").Object().Find("Upgrade_Button")->Get_Component<Upgrade_Button>()->Click_Button();
    EXPECT_EQ(screen.Active_Item_Group.Get(), &Group(*this, "Posters"));
    EXPECT_FALSE(plus("Lamps"));
}

// The queue stands in the showroom the shop looks at: it goes (with the figures already served)
// while the shop or a store menu is open, and comes back when the shop closes, if customers are on.
TEST_F(Upgrade_Screen, TheShopHidesTheCustomerQueueUntilItsDoneButton) {
    Upgrade_Screen_Control& screen = *Orv::UI_Control->Upgrade_Screen_Control;
    Customer_Control& queue = *Elements().Customer_Control;
    Elements().Show_Home_View();
    Orv::Game_Control->Set_Show_Customers(1);
    ASSERT_TRUE(queue.Object().Active_In_Hierarchy());
    queue.Happy_Customer();
    ASSERT_EQ(queue.Live_Customers().size(), 4u);

    screen.Show_Upgrade_Screen();
    EXPECT_FALSE(queue.Object().Active_Self());
    Frames(1);
    const auto waiting = queue.Live_Customers();
    EXPECT_EQ(waiting.size(), 3u);
    EXPECT_TRUE(std::none_of(waiting.begin(), waiting.end(), [](auto* c) { return c->Marked_To_Remove; }));
    Group(*this, "Lamps").Show_Store_Menu();
    screen.Hide_Store_Menu();
    EXPECT_FALSE(queue.Object().Active_Self());  // still in the shop
    screen.Done_Button_Clicked();
    EXPECT_TRUE(queue.Object().Active_Self());

    // A store menu opened straight after an unlock hides the queue too.
    Group(*this, "Lamps").Show_Store_Menu();
    EXPECT_FALSE(queue.Object().Active_Self());
    screen.Hide_Store_Menu();
    screen.Done_Button_Clicked();
    EXPECT_TRUE(queue.Object().Active_Self());

    // With customers off, closing the shop brings nobody back.
    Orv::Game_Control->Set_Show_Customers(0);
    screen.Show_Upgrade_Screen();
    screen.Done_Button_Clicked();
    EXPECT_FALSE(queue.Object().Active_Self());
}

// Each group's store menu turns the camera to that group's own placement, where its items show above
// the menu; closing the menu turns it back to the side the shop was on.
TEST_F(Upgrade_Screen, EveryGroupHasItsOwnItemCamera) {
    Upgrade_Screen_Control& screen = *Orv::UI_Control->Upgrade_Screen_Control;
    eng::Camera& camera = *Orv::Camera_Control->Camera;
    for (int i = 0; i < 600 && !Orv::Game_Control->Playing; ++i)
        Frames(1);  // the level start has placed the camera for play
    for (const char* name :
         {"Heaters_Root", "Painters_Root", "Plugins_Root", "Frames_Root", "Lamps", "Plants", "Posters"}) {
        SCOPED_TRACE(name);
        Store_Item_Group& group = Group(*this, name);
        ASSERT_TRUE(group.Item_Camera && group.Item_Camera->Get_Component<eng::Camera>());
        screen.Turn_To_Workbench_Button_Clicked();  // a menu always closes onto the showroom side
        group.Show_Store_Menu();
        Frames(40);
        EXPECT_NEAR(glm::length(camera.Object().Position() - group.Item_Camera->Position()), 0.0f, 0.01f);
        // The group's tools lie above the store menu (the screen's lower 40 %), and on screen.
        for (Store_Item* item : group.Get_Store_Items()) {
            if (!item->Object().Active_In_Hierarchy() || group.Object().Parent()->Name() != "Workbench")
                continue;
            const eng::Vec3 at = camera.World_To_Screen(item->Object().Position());
            EXPECT_GT(at.y, 0.4f * 1920.0f) << item->Object().Name();
            EXPECT_TRUE(at.x > 0 && at.x < 1080) << item->Object().Name();
        }
        screen.Hide_Store_Menu();
        Frames(40);
        EXPECT_NEAR(glm::length(camera.Object().Position() -
                                Orv::Camera_Control->Upgrade_RS_Camera->Object().Position()),
                    0.0f, 0.01f);
    }
}

// Outside play a press on a plus spot, through the touch catcher and a ray from the camera, opens
// the spot's store menu; with the tutorial's store hint, a light haptic on an item press.
TEST_F(Upgrade_Screen, APressOnAPlusSpotHitsItsColliderAndOpensTheStoreMenu) {
    Upgrade_Screen_Control& screen = *Orv::UI_Control->Upgrade_Screen_Control;
    for (int i = 0; i < 600 && !Orv::Game_Control->Playing; ++i) Frames(1);
    Orv::Game_Control->Playing = false;  // as when a level has ended and the shop opens
    Orv::UI_Control->Game_Screen_Control->Hide_Game_Screen();
    screen.Show_Upgrade_Screen();
    for (const char* name : {"Heaters_Root", "Painters_Root", "Plugins_Root", "Lamps", "Posters"}) {
        SCOPED_TRACE(name);
        // Each side of the shop shows the plus spots of its own groups.
        const bool tools = std::string(name).find("_Root") != std::string::npos;
        if (tools)
            screen.Turn_To_Workbench_Button_Clicked();
        else
            screen.Turn_To_Showroom_Button_Clicked();
        Frames(40);
        eng::Scene_Object& plus = *Group(*this, name).Object().Find("Upgrade_Button");
        ASSERT_TRUE(plus.Active_In_Hierarchy());
        ASSERT_TRUE(plus.Get_Component<eng::Collider>());
        EXPECT_FALSE(plus.Get_Components_In_Children<eng::Mesh_Renderer>(false).empty());
        const eng::Vec3 at = eng::Camera::Main(Engine())->World_To_Screen(plus.Position());
        ASSERT_TRUE(at.x > 0 && at.x < 1080 && at.y > 0 && at.y < 1920) << at.x << "," << at.y;
        // A little off the centre: the whole disc takes the press.
        platform.Pointer_Down(eng::Vec2(at.x + 12, at.y - 10));
        Frames(1);
        platform.Pointer_Up(eng::Vec2(at.x + 12, at.y - 10));
        Frames(1);
        EXPECT_EQ(screen.Active_Item_Group.Get(), &Group(*this, name));
        EXPECT_TRUE(Orv::Tutorial_Control->Tutorial_Store_Menu->Active_Self() ||
                    Orv::Tutorial_Control->Store_Menu_Tutorial_Complete);
        const uint64_t light = eng::Haptics::Of(Engine()).Count(eng::Haptic_Type::Light_Impact);
        Store_Menu_View{screen}.Buttons().front()->Click_Button();
        EXPECT_EQ(eng::Haptics::Of(Engine()).Count(eng::Haptic_Type::Light_Impact), light + 1);
        EXPECT_FALSE(Orv::Tutorial_Control->Tutorial_Store_Menu->Active_Self());
        screen.Hide_Store_Menu();
        Frames(1);
    }
}

}  // namespace
}  // namespace neon::test
