// The shipped plugs, socket, frame and neon panel of the main scene, used on a real level of the game.
#include <gtest/gtest.h>

#include <set>

#include "app/Game_App.h"
#include "backends/headless/Headless_Platform.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Frame_Control.h"
#include "crafting/Neon_Panel_Control.h"
#include "crafting/Pipe_Animation_Control.h"
#include "crafting/Player_Control.h"
#include "crafting/Plugin_Control.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene_Object.h"
#include "items/Game_Elements_Control.h"

namespace neon {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Shipped_Tools : ::testing::Test {
    eng::Headless_Platform platform;
    std::unique_ptr<Game_App> app;

    void SetUp() override {
        Game_App_Config config;
        config.Content_Root = std::string(NEON_SOURCE_DIR) + "/content";
        config.Save_Path = ":memory:";
        app = std::make_unique<Game_App>(platform, config);
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
        for (int i = 0; i < 60 && !Orv::Player_Control; ++i) Frames(1);
        ASSERT_NE(Orv::Player_Control, nullptr) << "the first level did not load";
    }
    void TearDown() override {
        app.reset();
        Orv::Clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.Advance_Clock(kDt);
            app->Tick(kDt);
        }
    }
    eng::Scene_Object& Plugins_Root() { return *Orv::Game_Control->Plugins_Root; }
    // The main camera, or a default one if the scene has none yet.
    eng::Camera& Camera() {
        if (eng::Camera* c = eng::Camera::Main(app->Get_Engine())) return *c;
        auto& o = app->Get_Engine().Create_Object("Test_Camera");
        o.Tag = "MainCamera";
        o.Set_Local_Position({0, 0, -10});
        return o.Add_Component<eng::Camera>();
    }
};

TEST_F(Shipped_Tools, FivePlugsOnePerPatternTheFirstInUseAndASocketOnItsLayer) {
    std::vector<Plugin_Control*> plugs;
    for (size_t i = 0; i < Plugins_Root().Child_Count(); ++i)
        if (auto* plug = Plugins_Root().Child(i)->Get_Component<Plugin_Control>()) plugs.push_back(plug);
    ASSERT_GE(plugs.size(), 5u);
    EXPECT_EQ(Plugins_Root().Child(0)->Get_Component<Plugin_Control>(), plugs[0]);
    EXPECT_EQ(plugs[0]->State, Unlockabe_Item::e_Item_State::In_Use);
    std::set<e_Pipe_Animation> modes;
    for (const Plugin_Control* plug : plugs) {
        modes.insert(plug->Animation_Mode);
        EXPECT_FALSE(plug->Toggle_Item) << "every plug in use stays on the bench";
        EXPECT_TRUE(plug->Plugin_Geo_Root && plug->Plugin_On_Pos && plug->Plugin_Off_Pos && plug->Plugin_Point &&
                    plug->Active_Icon)
            << plug->Object().Name();
    }
    EXPECT_EQ(modes.size(), 5u);
    const eng::Scene_Object* socket = Plugins_Root().Find("Socket");
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->Layer, Plugin_Control::kSocket_Layer);
    EXPECT_NE(socket->Get_Component<eng::Collider>(), nullptr);

    const eng::Scene_Object* frame = Orv::Game_Control->Frames_Root->Find("Wood_Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Get_Component<Frame_Control>()->Frame_Parts.size(), 4u);
}

TEST_F(Shipped_Tools, FirstPlugDroppedOnTheSocketLightsTheLevelsSign) {
    Camera();
    Plugins_Root().Set_Active(true);  // as the plugin stage shows it
    Frames(1);
    auto* plug = Plugins_Root().Child(0)->Get_Component<Plugin_Control>();
    const eng::Scene_Object& socket = *Plugins_Root().Find("Socket");
    const eng::Vec2 from(Camera().World_To_Screen(plug->Object().Position()));
    const eng::Vec2 to(Camera().World_To_Screen(socket.Position()));
    plug->On_Pointer_Down(from);
    plug->On_Drag(to - from);
    Frames(2);
    plug->On_Pointer_Up();
    Frames(1);
    std::vector<Pipe_Animation_Control*> animations;
    Orv::Player_Control->Pipes_Root->Get_Components(animations);
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0]->Animation_Mode, plug->Animation_Mode);
    EXPECT_TRUE(plug->Active_Icon->Active_Self());
}

TEST_F(Shipped_Tools, AuctionViewHangsTheSignOnThePanelAndTheGameViewClearsIt) {
    Game_Elements_Control& views = *Orv::Game_Elements_Control;
    ASSERT_TRUE(views.Neon_Panel_Control);
    eng::Scene_Object* holder = views.Neon_Panel_Control->Neon_Show_Pos.Get();
    eng::Ref<eng::Scene_Object> sign = Orv::Player_Control->Pipes_Root;
    views.Show_Auction_View();
    EXPECT_EQ(sign->Parent(), holder);
    views.Show_Game_View();
    Frames(1);
    EXPECT_FALSE(sign);
    EXPECT_EQ(holder->Child_Count(), 0u);
}

}  // namespace
}  // namespace neon
