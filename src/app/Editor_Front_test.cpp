// The window editor's keys and mouse, driven headless: a tube added, dragged, heated and bent by the
// pointer, marked as guide, undone, and the level played and edited again.
#include "app/Editor_Front.h"

#include <gtest/gtest.h>

#include "app/Level_Session.h"
#include "app/Game_Test_Fixture.h"
#include "backends/headless/Headless_Platform.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Player_Control.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene_Object.h"
#include "tube/ProceduralCylinder.h"

namespace neon {
namespace {

using K = Editor_Front::e_Key;
using Kind = eng::Pointer_Event::Kind;
constexpr float kDt = 1.0f / 60.0f;

struct Editor_Front_Test : test::Game_Fixture {
    std::unique_ptr<Level_Session> session;
    std::unique_ptr<Editor_Front> front;

    void SetUp() override {
        config.Only_Level = "front_test";
        ASSERT_NO_FATAL_FAILURE(Boot());
        std::string error;
        session = std::make_unique<Level_Session>(*app, config, kDt);
        ASSERT_TRUE(session->Open("front_test", error)) << error;
        front = std::make_unique<Editor_Front>(*session, *app);
    }
    const Tube_Design& Tube(int i) const { return session->Editor().Design().Tubes[static_cast<size_t>(i)]; }
    eng::Vec2 Screen(eng::Vec3 world) const {
        return eng::Vec2(eng::Camera::Main(app->Get_Engine())->World_To_Screen(world));
    }
    // The screen point of the middle of bench tube 0's bone `b`.
    eng::Vec2 Bone_Middle(int b) const {
        ProceduralCylinder* c = session->Bench().Tube(0);
        const float half = c->Segment_Size * static_cast<float>(c->Bone_Segment_Count) / 2;
        return Screen(c->Bones[static_cast<size_t>(b)]->Transform_Point({0, half, 0}));
    }
    void Pointer(Kind kind, eng::Vec2 at, eng::Vec2 delta = eng::Vec2(0.0f)) {
        front->On_Pointer({kind, at, delta, 0});
    }
};

TEST_F(Editor_Front_Test, TheMouseMovesHeatsAndBendsATubeAndTheKeysEditIt) {
    front->On_Key(K::New_Tube, false);
    ASSERT_EQ(session->Editor().Design().Tubes.size(), 1u);
    const Tube_Design added = Tube(0);

    // A drag from the tube moves it; the design changes once, at the release.
    const eng::Vec2 grab = Bone_Middle(2);
    const eng::Vec2 to = Screen({added.X + 0.5f, added.Y + 0.25f, 0});
    const eng::Vec2 from = Screen({added.X, added.Y, 0});
    Pointer(Kind::Down, grab);
    Pointer(Kind::Drag, grab + (to - from), to - from);
    EXPECT_EQ(Tube(0).X, added.X);
    Pointer(Kind::Up, grab + (to - from));
    EXPECT_NEAR(Tube(0).X, added.X + 0.5f, 0.011f);
    EXPECT_NEAR(Tube(0).Y, added.Y + 0.25f, 0.011f);

    // The heater warms the bones it passes; a drag round the hot zone then bends them.
    front->On_Key(K::Heater, false);
    Pointer(Kind::Down, Bone_Middle(5));
    front->Frame();
    Pointer(Kind::Up, Bone_Middle(5));
    front->On_Key(K::Heater, false);
    ASSERT_FALSE(session->Bench().Tube(0)->Get_Hot_Bones().empty());
    const eng::Vec2 centre = Bone_Middle(5);
    Pointer(Kind::Down, Bone_Middle(5));
    // A quarter turn round the zone, counter-clockwise, in small steps.
    eng::Vec2 at = Bone_Middle(5);
    for (int step = 1; step <= 9; ++step) {
        const float r = glm::radians(90.0f + 10.0f * static_cast<float>(step));
        const eng::Vec2 next = centre + eng::Vec2(std::cos(r), std::sin(r)) * 200.0f;
        Pointer(Kind::Drag, next, next - at);
        at = next;
    }
    Pointer(Kind::Up, at);
    float turned = 0;
    for (float a : Tube(0).Work) turned += a > 180 ? a - 360 : a;
    EXPECT_GT(turned, 45.0f);
    EXPECT_NE(Tube(0).Work, Tube(0).Guide);
    front->On_Key(K::Guide, false);
    EXPECT_EQ(Tube(0).Work, Tube(0).Guide);

    // Keys, with the fine step; then undo back to the marked guide.
    front->On_Key(K::More_Bones, false);
    front->On_Key(K::Turn_Left, true);
    front->On_Key(K::Next_Plug, false);
    EXPECT_EQ(Tube(0).Bone_Count(), added.Bone_Count() + 1);
    EXPECT_EQ(Tube(0).Angle, 1.0f);
    EXPECT_EQ(session->Editor().Design().Plug, session->Plug_Choices()[1]);
    for (int i = 0; i < 3; ++i) front->On_Key(K::Undo, false);
    EXPECT_EQ(Tube(0).Bone_Count(), added.Bone_Count());
    EXPECT_EQ(Tube(0).Work, Tube(0).Guide);

    // A data string typed in, characters that are not part of one left out.
    front->On_Key(K::Type_Data, false);
    for (int i = 0; i < 200; ++i) front->On_Key(K::Erase, false);
    front->On_Text("0,5|-1x|0|0|20|20");
    front->On_Key(K::Enter, false);
    EXPECT_EQ(Tube(0).Guide, (std::vector<float>{0, 20, 20}));
    EXPECT_EQ(Tube(0).X, 0.5f);
}

TEST_F(Editor_Front_Test, PlayLoadsTheLevelAsItStandsAndEditingHidesItAgain) {
    front->On_Key(K::Play, false);
    EXPECT_FALSE(front->Playing());  // nothing to play yet
    for (const char* line : {"add 0.5 -1.3 0 6", "bend 0 3 40", "guide 0"})
        ASSERT_EQ(session->Execute(line, std::cout), Level_Session::e_Status::Ok);
    front->On_Key(K::Play, false);
    ASSERT_TRUE(front->Playing());
    const Player_Control* played = nullptr;
    for (int i = 0; i < 600; ++i) {
        app->Tick(kDt);
        front->Frame();
        played = Orv::Player_Control;
        if (played && Orv::Game_Control->Playing)
            break;
    }
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(Orv::Game_Control->Current_Scene_Name, "front_test");
    ASSERT_EQ(played->Pipes_Root->Child_Count(), 1u);
    EXPECT_TRUE(played->Pipes_Root->Active_In_Hierarchy());
    // Keys other than P do nothing while playing.
    front->On_Key(K::New_Tube, false);
    EXPECT_EQ(session->Editor().Design().Tubes.size(), 1u);
    front->On_Key(K::Play, false);
    EXPECT_FALSE(front->Playing());
    front->Frame();
    EXPECT_FALSE(played->Pipes_Root->Active_Self());
    // A bend on the bench is no try of the level being played.
    const int tries = played->Bend_Try;
    ASSERT_EQ(session->Execute("hand 0 2 4 30", std::cout), Level_Session::e_Status::Ok);
    EXPECT_EQ(Orv::Player_Control->Bend_Try, tries);
    EXPECT_EQ(Orv::Player_Control, played);
}

}  // namespace
}  // namespace neon
