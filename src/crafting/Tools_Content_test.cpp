// The shipped plugs, socket, frame and neon panel of the main scene, used on a real level of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <set>

#include "app/Bot_Scene_Queries.h"
#include "app/Game_Test_Fixture.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "core/Settings.h"
#include "crafting/Frame_Control.h"
#include "crafting/Heater_Control.h"
#include "crafting/Neon_Panel_Control.h"
#include "crafting/Pipe_Animation_Control.h"
#include "crafting/Player_Control.h"
#include "crafting/Plugin_Control.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scene_Manager.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Widget.h"
#include "items/Game_Elements_Control.h"

namespace neon {
namespace {

// The star: a shipped level with three tubes.
constexpr const char* kStar_Scene = "level_07";
constexpr size_t kStar_Tubes = 3;

// The shipped main scene playing a shipped level, so the tools act on a real sign.
struct Shipped_Tools : test::Game_Fixture {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Boot());
        const auto& levels = Orv::Game_Control->Levels;
        const auto star = std::find(levels.begin(), levels.end(), kStar_Scene);
        ASSERT_NE(star, levels.end());
        Orv::Game_Control->Current_Level_Index = static_cast<int>(star - levels.begin());
        Frames_Until([] { return Orv::Player_Control != nullptr; }, 60);
        ASSERT_NE(Orv::Player_Control, nullptr) << "the level did not load";
        ASSERT_TRUE(Orv::Player_Control->Pipes_Root);
        Frames(1);
    }
    eng::Scene_Object& Plugins_Root() { return *Orv::Game_Control->Plugins_Root; }
    eng::Camera& Camera() { return *eng::Camera::Main(app->Get_Engine()); }
    eng::Vec2 Screen_Of(const eng::Scene_Object& o) {
        return eng::Vec2(Camera().World_To_Screen(o.Position()));
    }
    // The centre of a shown widget of the main scene, where a finger taps it.
    eng::Vec2 Widget_Centre(const char* path) {
        for (eng::Scene* scene : app->Get_Engine().Scenes().Scenes())
            if (const eng::Scene_Object* o = scene->Find(path)) {
                EXPECT_TRUE(o->Active_In_Hierarchy()) << path << " is not shown";
                return o->Get_Component<eng::Widget>()->Screen_Rect().Center();
            }
        ADD_FAILURE() << "no " << path;
        return {};
    }
};

TEST_F(Shipped_Tools, FivePlugsOnePerPatternTheFirstInUseAndASocketOnItsLayer) {
    std::vector<Plugin_Control*> plugs;
    for (size_t i = 0; i < Plugins_Root().Child_Count(); ++i)
        if (auto* plug = Plugins_Root().Child(i)->Get_Component<Plugin_Control>())
            plugs.push_back(plug);
    ASSERT_GE(plugs.size(), 5u);
    EXPECT_EQ(Plugins_Root().Child(0)->Get_Component<Plugin_Control>(), plugs[0]);
    EXPECT_EQ(plugs[0]->State, Unlockabe_Item::e_Item_State::In_Use);
    std::set<e_Pipe_Animation> modes;
    for (const Plugin_Control* plug : plugs) {
        modes.insert(plug->Animation_Mode);
        EXPECT_FALSE(plug->Toggle_Item) << "every plug in use stays on the bench";
        EXPECT_TRUE(plug->Plugin_Geo_Root && plug->Plugin_On_Pos && plug->Plugin_Off_Pos &&
                    plug->Plugin_Point && plug->Active_Icon)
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

TEST_F(Shipped_Tools, PlugPickedAndDroppedThroughThePlayerLightsTheSign) {
    Player_Control& player = *Orv::Player_Control;
    // Every tube shown, as after bending each in turn.
    for (int i = 1; i < static_cast<int>(kStar_Tubes); ++i) player.Activate_Pipe(i);
    player.Switch_To_Plugin_Mode();
    ASSERT_EQ(player.Game_Mode, Player_Control::e_Game_Mode::Plugin);
    Frames(1);
    auto* first = Plugins_Root().Child(0)->Get_Component<Plugin_Control>();
    EXPECT_TRUE(first->Active_Icon->Active_Self());  // chosen before any plug is used
    std::vector<Pipe_Animation_Control*> animations;
    player.Pipes_Root->Get_Components(animations);
    EXPECT_TRUE(animations.empty());

    // Press on the plug's model (picked by the ray cast), drag onto the socket, release.
    const eng::Vec2 from = Screen_Of(*first->Plugin_Geo_Root);
    const eng::Vec2 to = Screen_Of(*Plugins_Root().Find("Socket"));
    player.On_Pointer_Down(from);
    ASSERT_TRUE(player.Plugin_Selected) << "the ray cast did not pick the plug";
    player.On_Drag(to - from);
    Frames(2);
    player.On_Pointer_Up(to);
    Frames(1);
    player.Pipes_Root->Get_Components(animations);
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0]->Animation_Mode, first->Animation_Mode);
    ASSERT_EQ(animations[0]->Pipe_Anim->Pipes.size(), kStar_Tubes);
    ASSERT_TRUE(Orv::Settings->Tube_Paint_Light_On_Material);
    for (size_t i = 0; i < kStar_Tubes; ++i)
        EXPECT_EQ(player.Pipes_Root->Child(i)->Get_Component<eng::Skinned_Mesh_Renderer>()->Shared_Material,
                  Orv::Settings->Tube_Paint_Light_On_Material);
    EXPECT_LT(glm::distance(first->Object().Position(), first->Default_Position), 1e-5f);
}

// Retry and Skip show after a heater's first release, so a second finger can tap them while the
// first holds the heater again. The heater lives in the main scene and outlasts the level and the
// stage: it must be back at rest and switched off, not left lit where it was held (off screen,
// after a long drag, where the next press could never reach it).
TEST_F(Shipped_Tools, AHeaterHeldWhileAnotherFingerTapsRetryOrSkipGoesBackToRest) {
    ASSERT_TRUE(Frames_Until([] { return Orv::Game_Control->Playing && Orv::Player_Control; }, 600));
    Heater_Control* heater = Tool_In_Use<Heater_Control>(Orv::Game_Control->Heaters_Root);
    ASSERT_NE(heater, nullptr);
    const eng::Vec3 rest = heater->Object().Position();
    const eng::Vec2 at = Screen_Of(heater->Object());
    const eng::Vec2 sweep(900.0f, 600.0f);  // far to the right, as a long sweep may go
    for (const char* button : {"UI/Game_Screen/Retry_Button", "UI/Game_Screen/Skip_Button"}) {
        SCOPED_TRACE(button);
        const bool skip = std::string(button).ends_with("Skip_Button");
        Player_Control* player = Orv::Player_Control;
        ASSERT_NE(player, nullptr);
        // Skipping the last tube ends the bending stage.
        if (skip)
            player->Activate_Pipe(static_cast<int>(kStar_Tubes) - 1);
        platform.Pointer_Down(at, 0);
        platform.Pointer_Up(at, 0);
        Frames(1);
        platform.Pointer_Down(at, 0);
        platform.Pointer_Drag(sweep, 0);
        Frames(1);
        ASSERT_TRUE(player->Heater_Selected && heater->Heater_On) << "the press did not pick the heater";
        const eng::Vec2 tap = Widget_Centre(button);
        platform.Pointer_Down(tap, 1);
        platform.Pointer_Up(tap, 1);
        if (skip) {
            ASSERT_TRUE(Frames_Until(
                [&] { return player->Game_Mode == Player_Control::e_Game_Mode::Painting; }, 600));
        } else {
            ASSERT_TRUE(Frames_Until([] { return !Orv::Player_Control; }, 600));  // the level unloads
            ASSERT_TRUE(Frames_Until([] { return Orv::Player_Control && Orv::Game_Control->Playing; }, 600));
        }
        EXPECT_FALSE(heater->Heater_On);
        EXPECT_FALSE(heater->Heat_Point->Active_Self()) << "the flame's heat zone is still on";
        EXPECT_LT(glm::distance(heater->Object().Position(), rest), 1e-4f) << "the heater was not put back";
        EXPECT_FALSE(Orv::Player_Control->Heater_Selected);
        platform.Pointer_Up(at + sweep, 0);
        Frames(1);
        if (!skip) {
            // The reloaded level picks the heater again where it rests.
            platform.Pointer_Down(at, 0);
            Frames(1);
            EXPECT_TRUE(Orv::Player_Control->Heater_Selected);
            platform.Pointer_Up(at, 0);
            Frames(1);
        }
    }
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
