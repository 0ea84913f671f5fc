// The crafting stages of a level as the player meets them: the stage order with its pass-overs, the
// advance a tenth of a second after Next, progress, coin thresholds and the Next and Complete
// buttons, the bending buttons, and the automatic releases.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/Main_Game_Control.h"
#include "core/Screen_Touch.h"
#include "core/Settings.h"
#include "crafting/Heater_Control.h"
#include "crafting/Painter_Control.h"
#include "crafting/Plugin_Control.h"
#include "crafting/Workbench_Test_Fixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer_Component.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/ui/UI_Event_System.h"
#include "engine/ui/Picture.h"
#include "items/Store_Item_Group.h"
#include "monetization/Monetization_Test_Support.h"
#include "ui/Audio_Control.h"
#include "ui/Game_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon::test {
namespace {

using Mode = Player_Control::e_Game_Mode;

struct Stages : Workbench_Fixture {
    Game_Screen_Control& Game_Screen() { return *Orv::UI_Control->Game_Screen_Control; }
    static bool Shown(const eng::Ref<eng::Scene_Object>& o) { return o && o->Active_Self(); }
    bool Next_Shown() { return Shown(Game_Screen().Next_Button); }
    bool Complete_Shown() { return Shown(Game_Screen().Complete_Button); }
    bool Retry_Skip_Shown() { return Shown(Game_Screen().Retry_Button) && Shown(Game_Screen().Skip_Button); }
    float Bar() { return Game_Screen().Progress_Fill->Fill_Amount; }
    // "started Bending", "complete Bending", ...: the level sections reported since `from`.
    std::vector<std::string> Sections(size_t from = 0) {
        std::vector<std::string> out;
        const auto& events = Recorder(Engine()).Events();
        for (size_t i = from; i < events.size(); ++i) {
            const auto& e = events[i];
            if (e.Channel != "event" || (e.Name != "level_started" && e.Name != "level_complete"))
                continue;
            for (const auto& [key, value] : e.Parameters)
                if (key == "section")
                    out.push_back((e.Name == "level_started" ? "started " : "complete ") + value);
        }
        return out;
    }
    size_t Event_Count() { return Recorder(Engine()).Events().size(); }
    static void Set_Group_In_Use(const eng::Ref<eng::Scene_Object>& root, bool in_use) {
        root->Get_Component<Store_Item_Group>()->State =
            in_use ? Unlockabe_Item::e_Item_State::In_Use : Unlockabe_Item::e_Item_State::Owned;
    }
    void Press_Next() {
        player->Game_Screen_Next_Button_Clicked();
        Seconds(0.12);
    }
    eng::Scene_Object& Pipe(int i) { return *player->Pipes_Root->Child(static_cast<size_t>(i)); }
    eng::Scene_Object& Guide(int i) { return *player->Guides_Root->Child(static_cast<size_t>(i)); }
    size_t Played(const std::string& sound) {
        size_t n = 0;
        for (const auto& s : Orv::Audio_Control->Played()) n += s == sound;
        return n;
    }
    Heater_Control& Heater_In_Use() {
        Heater_Control* heater = nullptr;
        for (Heater_Control* h :
             Orv::Game_Control->Heaters_Root->Get_Components_In_Children<Heater_Control>(false))
            heater = heater ? heater : h;
        EXPECT_TRUE(heater);
        return *heater;
    }
};

TEST_F(Stages, NextBendsEachTubeInTurnThenPaintsThenGoesToThePlugsATenthOfASecondLater) {
    Game_Control& game = *Orv::Game_Control;
    EXPECT_EQ(player->Game_Mode, Mode::Bending);
    EXPECT_TRUE(Pipe(0).Active_Self());
    EXPECT_FALSE(Pipe(1).Active_Self()) << "later tubes are shown one at a time";
    EXPECT_TRUE(Shown(game.Heaters_Root) && !Shown(game.Painters_Root) && !Shown(game.Plugins_Root));
    const size_t from = Event_Count();

    player->Game_Screen_Next_Button_Clicked();
    Seconds(0.08);
    EXPECT_EQ(player->Active_Pipe_Index, 0) << "the advance waits a tenth of a second";
    Game_Screen().Update_Level_Progress(0.5f);
    player->Check_Level_Progress_Treshold_Pass(0.5f);
    Seconds(0.04);
    EXPECT_EQ(player->Game_Mode, Mode::Bending);
    EXPECT_EQ(player->Active_Pipe_Index, 1);
    EXPECT_EQ(player->Active_Pipe_Control.Get(), Pipe(1).Get_Component<Pipe_Control>());
    EXPECT_EQ(player->Active_Guide_Pipe.Get(), Guide(1).Get_Component<ProceduralCylinder>());
    EXPECT_TRUE(Pipe(0).Active_Self() && Pipe(1).Active_Self()) << "bent tubes stay in view";
    EXPECT_EQ(Bar(), 0.0f) << "the bar restarts for the next tube";
    EXPECT_EQ(player->Prev_Level_Progress, 0.0f);
    EXPECT_TRUE(Sections(from).empty()) << "no section is reported between tubes";

    Press_Next();
    EXPECT_EQ(player->Game_Mode, Mode::Painting);
    EXPECT_TRUE(!Shown(game.Heaters_Root) && Shown(game.Painters_Root) && !Shown(game.Frames_Root) &&
                !Shown(game.Plugins_Root));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Pipe(i).Active_Self());
        EXPECT_FALSE(Guide(i).Active_Self()) << "the guides vanish when painting starts";
        EXPECT_EQ(Pipe(i).Get_Component<eng::Skinned_Mesh_Renderer>()->Shared_Material,
                  Orv::Settings->Tube_Paint_Material);
    }

    Press_Next();  // the frame stage is passed over
    EXPECT_EQ(player->Game_Mode, Mode::Plugin);
    EXPECT_TRUE(!Shown(game.Heaters_Root) && !Shown(game.Painters_Root) && Shown(game.Frames_Root) &&
                Shown(game.Plugins_Root));
    eng::Scene_Object* first_plug = game.Plugins_Root->Child(0);
    EXPECT_TRUE(Shown(first_plug->Get_Component<Plugin_Control>()->Active_Icon))
        << "the first plug is chosen";
    EXPECT_EQ(Sections(from), (std::vector<std::string>{"complete Bending", "started Painting",
                                                        "complete Painting", "started Plugin"}));

    Press_Next();  // the plug stage ends only with Complete
    EXPECT_EQ(player->Game_Mode, Mode::Plugin);
    EXPECT_TRUE(game.Playing);
}

// Next stays on screen until the stage it starts hides it: a second tap in that tenth of a second
// is the same request, not a second advance that would skip a tube or the painting unseen.
TEST_F(Stages, ASecondNextBeforeTheFirstHasActedAdvancesOnlyOnce) {
    for (auto [from_pipe, mode, pipe] : {std::tuple{0, Mode::Bending, 1}, {1, Mode::Painting, 1}}) {
        SCOPED_TRACE(from_pipe);
        player->Activate_Pipe(from_pipe);
        Game_Screen().Next_Button_Clicked();
        Seconds(0.05);
        Game_Screen().Next_Button_Clicked();
        Seconds(0.3);
        EXPECT_EQ(player->Game_Mode, mode);
        EXPECT_EQ(player->Active_Pipe_Index, pipe);
    }
    Game_Screen().Next_Button_Clicked();  // a later tap advances again
    Seconds(0.12);
    EXPECT_EQ(player->Game_Mode, Mode::Plugin);
}

// A Next still waiting its tenth of a second belongs to the play it was pressed in: after a burst
// it must not move on under the failed screen (whose Skip would then finish a tube never bent),
// and after Retry it must not move on while the level fades out.
TEST_F(Stages, ANextStillWaitingWhenTheTubeBurstsOrTheLevelIsRetriedDoesNotAdvance) {
    Game_Screen().Next_Button_Clicked();
    Seconds(0.04);
    player->Pipe_Exploded({0, 0, 0});
    Seconds(0.3);
    EXPECT_EQ(player->Game_Mode, Mode::Bending);
    EXPECT_EQ(player->Active_Pipe_Index, 0) << "the advance went on after the burst";

    // The failed screen's Skip completes the tube that burst and moves on to the next one.
    Orv::Main_Game_Control->On_Skip_Level_Clicked_in_Level_Failed_Screen();
    Seconds(0.12);
    EXPECT_EQ(player->Active_Pipe_Index, 1);
    EXPECT_TRUE(Orv::Game_Control->Playing);

    Game_Screen().Next_Button_Clicked();
    Seconds(0.04);
    Game_Screen().Retry_Level_Clicked();
    Seconds(0.08);  // the level is still there: it unloads once the fade has ended
    ASSERT_EQ(Orv::Player_Control, player);
    EXPECT_EQ(player->Game_Mode, Mode::Bending) << "the advance went on after Retry";
    EXPECT_EQ(player->Active_Pipe_Index, 1);
}

TEST_F(Stages, StagesWhoseToolsAreNotInUseArePassedOverAndTheLevelCompletesWithoutAny) {
    Game_Control& game = *Orv::Game_Control;
    struct Case {
        bool Painters, Plugs;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {false, true, {"complete Bending", "started Plugin"}},
        {false, false, {"complete Bending"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "painters " << c.Painters << ", plugs " << c.Plugs);
        Set_Group_In_Use(game.Painters_Root, c.Painters);
        Set_Group_In_Use(game.Plugins_Root, c.Plugs);
        player->Activate_Pipe(1);
        const size_t from = Event_Count();
        Press_Next();
        EXPECT_EQ(Sections(from), c.Expected);
        // Passed-over painting still gives the later stages the painted-tube look.
        EXPECT_EQ(Pipe(1).Get_Component<eng::Skinned_Mesh_Renderer>()->Shared_Material,
                  c.Plugs ? Orv::Settings->Tube_Paint_Material : Orv::Settings->Tube_Paint_Light_Material);
        EXPECT_FALSE(Guide(0).Active_Self() || Guide(1).Active_Self());
        if (c.Plugs) {
            EXPECT_EQ(player->Game_Mode, Mode::Plugin);
            EXPECT_TRUE(game.Playing);
        } else {
            EXPECT_FALSE(game.Playing) << "with no tool after bending the level completes";
        }
        if (c.Plugs)
            player->Switch_To_Bending_Mode();  // back to bending for the next case
    }
}

// Each report pays at most the first threshold it passes strictly from the previous report, and
// each threshold once per tube or stage.
TEST_F(Stages, ThresholdsPayTheFirstStrictlyPassedOneOncePerStage) {
    Orv::Settings->Success_Bend_Coins_Range = {7, 7};
    struct Case {
        const char* Name;
        std::vector<float> Reports;
        int Paid;
    };
    const Case cases[] = {
        {"a jump over two pays the lower only", {0.2f, 0.7f}, 1},
        {"the skipped one pays when passed again", {0.2f, 0.7f, 0.5f, 0.7f}, 2},
        {"exactly on a threshold pays nothing", {0.33f, 0.66f, 0.92f}, 0},
        {"just above after below pays", {0.2f, 0.34f}, 1},
        {"falling and rising again does not pay twice", {0.4f, 0.2f, 0.4f, 0.1f, 0.5f}, 1},
        {"one climb pays all three", {0.4f, 0.7f, 1.0f}, 3},
        {"the same report twice pays once", {0.5f, 0.5f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        player->Reset_Success_Tresholds();
        const int before = Orv::Game_Control->Coins;
        for (float r : c.Reports) player->Check_Level_Progress_Treshold_Pass(r);
        EXPECT_EQ(Orv::Game_Control->Coins - before, 7 * c.Paid);
        EXPECT_EQ(player->Current_Level_Progress, c.Reports.back());
        EXPECT_EQ(player->Prev_Level_Progress, c.Reports.back());
    }
}

TEST_F(Stages, CoinsOfAThresholdAreDrawnFromTheSettingsRangeUpperBoundLeftOut) {
    Orv::Settings->Success_Bend_Coins_Range = {3, 6};
    std::vector<int> seen(8, 0);
    for (int i = 0; i < 200; ++i) {
        const int before = Orv::Game_Control->Coins;
        const int coins = player->Successful_Action_Give_Coins();
        EXPECT_EQ(Orv::Game_Control->Coins - before, coins);
        ASSERT_TRUE(coins >= 3 && coins < 6) << coins;
        ++seen[static_cast<size_t>(coins)];
    }
    EXPECT_TRUE(seen[3] && seen[4] && seen[5]);
}

TEST_F(Stages, BendingShowsNextAboveTheShapeRatioAndHidesItBelow) {
    Orv::Settings->Shape_Complete_Ratio = 0.9f;
    for (auto [ratio, shown] : {std::pair{0.95f, true}, {0.9f, false}, {0.91f, true}, {0.3f, false}}) {
        SCOPED_TRACE(ratio);
        player->Show_Hide_Next_Button(ratio);
        EXPECT_EQ(Next_Shown(), shown);
        EXPECT_FALSE(Complete_Shown());
    }
}

TEST_F(Stages, PaintingShowsNextOnlyOnAReleaseOnceTheMeanPaintedShareIsPastTheRatio) {
    player->Switch_To_Painting_Mode();
    Orv::Settings->Paint_Complete_Ratio = 0.9f;
    // Tube A painted whole, tube B not at all: the mean is a half.
    auto* tube = Pipe(0).Get_Component<Pipe_Control>();
    for (const auto& bone : tube_a->Bones) tube->Paint_Bone(bone.Get(), {255, 0, 0, 255});
    EXPECT_FLOAT_EQ(player->Update_Paint_Progress(true), 0.5f);
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
    EXPECT_FALSE(Next_Shown());
    auto* other = Pipe(1).Get_Component<Pipe_Control>();
    for (const auto& bone : tube_b->Bones) other->Paint_Bone(bone.Get(), {0, 0, 255, 255});
    EXPECT_FLOAT_EQ(player->Update_Paint_Progress(false), 1.0f);
    EXPECT_FALSE(Next_Shown()) << "a drag never shows Next";
    player->Update_Paint_Progress(true);
    EXPECT_TRUE(Next_Shown());
    player->Update_Paint_Progress(true);
    EXPECT_TRUE(Next_Shown()) << "nothing hides it again";
}

TEST_F(Stages, AnyPlugReleaseFillsTheBarAndShowsCompleteUnlessThePaintRatioIsOneOrMore) {
    Press_Next();
    Press_Next();
    Press_Next();
    ASSERT_EQ(player->Game_Mode, Mode::Plugin);
    for (auto [paint_ratio, shown] : {std::pair{1.0f, false}, {1.5f, false}, {0.9f, true}}) {
        SCOPED_TRACE(paint_ratio);
        Orv::Settings->Paint_Complete_Ratio = paint_ratio;
        Game_Screen().Hide_Complete_Button();
        const int coins = Orv::Game_Control->Coins;
        player->Update_Plugin_Progress(true);
        EXPECT_EQ(Bar(), 1.0f);
        EXPECT_EQ(Complete_Shown(), shown);
        EXPECT_EQ(Orv::Game_Control->Coins, coins) << "a plug pays no threshold";
    }
}

// Complete tapped by another finger while a plug is held: play stops, so that finger's release
// never arrives; the plug lives in the main scene and must not wait lifted for the next level.
TEST_F(Stages, APlugHeldWhenCompleteIsTappedGoesBackToRest) {
    player->Switch_To_Plugin_Mode();
    Plugin_Control& plug = *Orv::Game_Control->Plugins_Root->Child(0)->Get_Component<Plugin_Control>();
    Frames(1);
    const eng::Vec3 rest = plug.Object().Position();
    const eng::Vec2 at = Screen(plug.Plugin_Geo_Root->Position());
    player->On_Pointer_Down(at);
    ASSERT_TRUE(player->Plugin_Selected && plug.Plugin_On) << "the ray cast did not pick the plug";
    player->On_Drag({150.0f, 300.0f});
    Frames(1);
    Game_Screen().Complete_Button_Clicked();
    EXPECT_FALSE(Orv::Game_Control->Playing);
    EXPECT_FALSE(plug.Plugin_On || player->Plugin_Selected);
    EXPECT_FALSE(plug.Plugin_Point->Active_Self());
    EXPECT_LT(glm::distance(plug.Object().Position(), rest), 1e-4f);
}

// The first five bends of a level offer Undo only; from the sixth on each bend offers Retry and
// Skip again, counting across tubes.
TEST_F(Stages, BendsOfferUndoAtOnceAndRetryAndSkipFromTheSixthOfTheLevel) {
    EXPECT_FALSE(Shown(Game_Screen().Undo_Button));
    for (int bend = 1; bend <= 7; ++bend) {
        SCOPED_TRACE(bend);
        if (bend == 4)
            player->Activate_Pipe(1);
        Game_Screen().Hide_Retry_Skip_Button();
        const size_t touches = Played("Glass_Touch");
        player->Pipe_Bent();
        EXPECT_EQ(player->Bend_Try, bend);
        EXPECT_TRUE(Shown(Game_Screen().Undo_Button));
        EXPECT_EQ(Retry_Skip_Shown(), bend >= 6);
        EXPECT_EQ(Played("Glass_Touch"), touches + 1);
    }
}

TEST_F(Stages, EveryHeaterReleaseOffersRetryAndSkipAndPickingItHidesNext) {
    Heater_Control& heater = Heater_In_Use();
    const eng::Vec2 at = Screen(heater.Object().Position());
    Game_Screen().Show_Next_Button();
    player->On_Pointer_Down(at);
    EXPECT_TRUE(player->Heater_Selected);
    EXPECT_EQ(player->Active_Heater_Control.Get(), &heater);
    EXPECT_TRUE(heater.Heater_On);
    EXPECT_FALSE(Next_Shown()) << "picking a tool hides Next";
    EXPECT_EQ(player->Pointer_Position, at);
    player->On_Drag({10.0f, -5.0f});
    EXPECT_EQ(player->Pointer_Position, at + eng::Vec2(10.0f, -5.0f));
    EXPECT_FALSE(Retry_Skip_Shown());
    player->On_Pointer_Up(at);
    EXPECT_FALSE(player->Heater_Selected || heater.Heater_On);
    EXPECT_TRUE(Retry_Skip_Shown());
}

// A tube matched above 99 % lets go of the heater a quarter second later, once per tube, with
// confetti; the release comes at the screen's origin whether or not a heater is held.
TEST_F(Stages, AMatchedTubeReleasesTheHeaterAQuarterSecondLaterOncePerTube) {
    Heater_Control& heater = Heater_In_Use();
    player->On_Pointer_Down(Screen(heater.Object().Position()));
    ASSERT_TRUE(player->Heater_Selected);
    player->Active_Pipe_Control->Auto_Complete_Pipe(false);
    ASSERT_TRUE(Frames_Until([&] { return !player->Auto_Release_Heater; }, 10));
    EXPECT_GT(tube_a->Guide_Pipe->Get_Guide_Complete_Ratio(), 0.99f);
    const size_t pops = Played("Confetti_Pop");
    Seconds(0.2);
    EXPECT_TRUE(player->Heater_Selected) << "held until a quarter second has passed";
    Seconds(0.08);
    EXPECT_FALSE(player->Heater_Selected || heater.Heater_On);
    EXPECT_EQ(player->Pointer_Position, eng::Vec2(0.0f));
    EXPECT_TRUE(Retry_Skip_Shown());
    EXPECT_EQ(Played("Confetti_Pop"), pops + 1);
    Seconds(1.0);
    EXPECT_EQ(Played("Confetti_Pop"), pops + 1) << "once per tube";

    // The next tube arms it again; matched with no heater held, the release still comes.
    Press_Next();
    ASSERT_EQ(player->Active_Pipe_Index, 1);
    EXPECT_TRUE(player->Auto_Release_Heater);
    player->Active_Pipe_Control->Auto_Complete_Pipe(false);
    Seconds(0.5);
    EXPECT_FALSE(player->Auto_Release_Heater);
    EXPECT_EQ(Played("Confetti_Pop"), pops + 2);
}

TEST_F(Stages, ATubeThatBurstsBeforeItsAutomaticReleaseGetsNoConfetti) {
    Heater_Control& heater = Heater_In_Use();
    player->On_Pointer_Down(Screen(heater.Object().Position()));
    player->Active_Pipe_Control->Auto_Complete_Pipe(false);
    ASSERT_TRUE(Frames_Until([&] { return !player->Auto_Release_Heater; }, 10));
    const size_t pops = Played("Confetti_Pop");
    player->Pipe_Exploded({0, 0, 0});
    Seconds(0.5);
    EXPECT_EQ(Played("Confetti_Pop"), pops) << "the release that was due celebrated under the failed screen";
}

// A video-locked painter asks for its video on a press and is not lifted: the finger's drag and
// release leave it standing on the workbench with its video icon.
TEST_F(Stages, AVideoLockedPainterPressedAndDraggedStaysOnTheWorkbench) {
    player->Switch_To_Painting_Mode();
    Painter_Control& locked = Tool<Painter_Control>("Painters_Root/Rainbow_Painter");
    ASSERT_EQ(locked.State, Unlockabe_Item::e_Item_State::Watch_Ads_Locked);
    const eng::Vec3 rest = locked.Object().Position();
    const eng::Vec2 at = Screen(rest);
    player->On_Pointer_Down(at);
    ASSERT_TRUE(player->Painter_Selected) << "a video-locked painter is picked like any other";
    EXPECT_EQ(Rewarded_Requests(Engine(), "Gameplay"), 1);
    for (int i = 0; i < 5; ++i) {
        player->On_Drag({40.0f, 25.0f});
        EXPECT_EQ(locked.Object().Position(), rest) << "drag " << i;
    }
    EXPECT_FALSE(locked.Paint_Point->Active_Self());
    player->On_Pointer_Up(at + eng::Vec2(200.0f, 125.0f));
    EXPECT_EQ(locked.Object().Position(), rest);
    EXPECT_TRUE(locked.RV_Icon->Active_Self());
}

// While a painter sprays, the other painters cannot be picked and lose their glow and the workshop
// goes dark; the release brings everything back with the workshop material.
TEST_F(Stages, SprayingDimsTheWorkshopAndTheOtherPaintersUntilTheRelease) {
    player->Switch_To_Painting_Mode();
    Painter_Control& red = Tool<Painter_Control>("Painters_Root/Red_Painter");
    Painter_Control& blue = Tool<Painter_Control>("Painters_Root/Blue_Painter");
    std::vector<eng::Renderer_Component*> background;
    for (const auto& ref : Orv::Game_Control->Background_Elements)
        if (auto* r = dynamic_cast<eng::Renderer_Component*>(ref.Get()))
            background.push_back(r);
    ASSERT_FALSE(background.empty());
    const auto glows = [](const eng::Renderer_Component& r) {
        return r.Shared_Material && r.Shared_Material->Is_Keyword_Enabled(eng::kEmission_Keyword);
    };
    const eng::Vec2 at = Screen(red.Object().Position());
    player->On_Pointer_Down(at);
    ASSERT_TRUE(player->Painter_Selected);
    player->On_Drag(Screen(Bone_Middle(5, kTube_B_Y)) - at);
    Seconds(0.4);
    ASSERT_TRUE(red.Painting);
    EXPECT_EQ(player->Active_Pipe_Control.Get(), tube_b->Object().Get_Component<Pipe_Control>());
    EXPECT_EQ(player->Active_Pipe_Index, 1);
    EXPECT_FALSE(blue.Object().Get_Component<eng::Collider>()->Enabled());
    EXPECT_FALSE(glows(*blue.Tube_Model));
    EXPECT_TRUE(red.Object().Get_Component<eng::Collider>()->Enabled());
    for (const auto* r : background) EXPECT_FALSE(glows(*r));

    player->On_Pointer_Up(at);
    EXPECT_TRUE(blue.Object().Get_Component<eng::Collider>()->Enabled());
    EXPECT_EQ(blue.Tube_Model->Shared_Material, Orv::Settings->Objects_Material);
    for (const auto* r : background) EXPECT_EQ(r->Shared_Material, Orv::Settings->Objects_Material);
}

// Once the paint passes 99 % during a drag, the painter drops 0.15 s later with the finger still
// down; the finger's own release then finds nothing held. It happens once in a level.
TEST_F(Stages, APaintedSignDropsTheHeldPainterAfterAShortPauseOnceInTheLevel) {
    player->Switch_To_Painting_Mode();
    Painter_Control& painter = Tool<Painter_Control>("Painters_Root/Red_Painter");
    const eng::Vec2 at = Screen(painter.Object().Position());
    player->On_Pointer_Down(at);
    ASSERT_TRUE(player->Painter_Selected && painter.Painter_On_Hold);
    player->On_Drag({1.0f, 0.0f});
    Seconds(0.3);
    EXPECT_TRUE(player->Painter_Selected) << "not yet painted: held";
    for (ProceduralCylinder* tube : {tube_a, tube_b})
        for (const auto& bone : tube->Bones)
            tube->Object().Get_Component<Pipe_Control>()->Paint_Bone(bone.Get(), {255, 0, 0, 255});
    const size_t pops = Played("Confetti_Pop");
    player->On_Drag({1.0f, 0.0f});
    EXPECT_FALSE(player->Auto_Release_Painter);
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    Seconds(0.12);
    EXPECT_TRUE(player->Painter_Selected);
    Seconds(0.06);
    EXPECT_FALSE(player->Painter_Selected || painter.Painter_On_Hold);
    EXPECT_EQ(player->Pointer_Position, eng::Vec2(0.0f));
    EXPECT_EQ(Played("Confetti_Pop"), pops + 1);
    EXPECT_TRUE(Next_Shown()) << "the automatic release is a release";
    player->On_Pointer_Up(at + eng::Vec2(2.0f, 0.0f));
    EXPECT_FALSE(painter.Painter_On_Hold);

    // Never armed again in the level: a later drag neither measures nor lets go.
    player->On_Pointer_Down(at);
    ASSERT_TRUE(player->Painter_Selected);
    Game_Screen().Update_Level_Progress(0.25f);
    player->On_Drag({1.0f, 0.0f});
    EXPECT_FLOAT_EQ(Bar(), 0.25f);
    Seconds(0.3);
    EXPECT_TRUE(player->Painter_Selected);
    EXPECT_EQ(Played("Confetti_Pop"), pops + 1);
}

TEST_F(Stages, UndoingTheLastStepHidesUndoAndTheBarFollowsAfterTheNextPhysicsStep) {
    Pipe_Control& pipe = *player->Active_Pipe_Control;
    pipe.Set_Undo_Step();  // the straight shape, as a bend's release stores it
    pipe.Auto_Complete_Pipe(false);
    player->Pipe_Bent();
    Frames(2);
    player->Start_Routine(player->Update_Bending_Progress());
    Frames(1);
    const float matched = Bar();
    ASSERT_GT(matched, 0.9f);
    ASSERT_TRUE(Shown(Game_Screen().Undo_Button));

    Game_Screen().Undo_Clicked();
    EXPECT_EQ(pipe.Get_Undo_Steps_Count(), 0);
    EXPECT_FALSE(Shown(Game_Screen().Undo_Button)) << "no step is left to undo";
    EXPECT_EQ(Bar(), matched) << "the match is measured only after the next physics step";
    Frames(2);
    EXPECT_LT(Bar(), matched);
    EXPECT_FALSE(Next_Shown());
}

TEST_F(Stages, ASecondFingerTappingWhileTheFirstHoldsTheHeaterLeavesItHeld) {
    Heater_Control& heater = Heater_In_Use();
    const eng::Vec2 held = Screen(heater.Object().Position());
    const eng::Vec2 tap{eng::kScreen_Width / 2.0f, eng::kScreen_Height / 2.0f};
    auto& ui = Engine().Extension<eng::UI_Event_System>();
    ASSERT_TRUE(dynamic_cast<Screen_Touch*>(ui.Handler_At(held)) &&
                dynamic_cast<Screen_Touch*>(ui.Handler_At(tap)));
    platform.Pointer_Down(held, 0);
    Frame();
    ASSERT_TRUE(player->Heater_Selected && heater.Heater_On);
    platform.Pointer_Down(tap, 1);
    platform.Pointer_Drag({40, 0}, 1);
    platform.Pointer_Up(tap + eng::Vec2(40, 0), 1);
    Frame();
    EXPECT_TRUE(player->Heater_Selected && heater.Heater_On)
        << "the other finger's release dropped the heater";
    platform.Pointer_Up(held, 0);
    Frame();
    EXPECT_FALSE(player->Heater_Selected || heater.Heater_On);
}

TEST_F(Stages, ABurstWhileHeatingPutsTheHeaterBackAndFailsTheLevel) {
    Heater_Control& heater = Heater_In_Use();
    player->On_Pointer_Down(Screen(heater.Object().Position()));
    ASSERT_TRUE(heater.Heater_On);
    const size_t explosions = Played("Glass_Explode");
    player->Pipe_Exploded({0, 0, 0});
    EXPECT_FALSE(player->Heater_Selected || heater.Heater_On);
    EXPECT_EQ(player->Active_Heater_Control.Get(), nullptr);
    EXPECT_EQ(Played("Glass_Explode"), explosions + 1);
    EXPECT_FALSE(Orv::Game_Control->Playing);
}

}  // namespace
}  // namespace neon::test
