// The tutorial: the level-start hints by level list and index, the tap that hides them and its timers, the
// stage hints, the saved flags read at the next start, the store-menu hint count, and hints that never keep a
// touch from the game.
#include "core/Tutorial_Control.h"

#include "core/Screen_Touch.h"
#include "core/Tutorial_Pointer.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI_Event_System.h"
#include "engine/ui/Widget.h"
#include "engine/services/Test_Files.h"
#include "items/Items_Test_Fixture.h"
#include "ui/UI_Control.h"

namespace neon::test {
namespace {

struct Tutorial : Items_Fixture {
    using T = Tutorial_Control::e_State;
    Tutorial_Control& Tut() { return *Orv::Tutorial_Control; }
    static bool Shown(const eng::Ref<eng::Scene_Object>& o) { return o && o->Active_Self(); }
    // The five hints a tap hides, by name, that are up.
    std::string Level_Hints_Up() {
        std::string up;
        for (const auto* h : {&Tut().Tutorial_01, &Tut().Tutorial_02, &Tut().Tutorial_03_Circle,
                              &Tut().Tutorial_XX_Frame, &Tut().Tutorial_XX_Plugin})
            if (Shown(*h))
                up += (up.empty() ? "" : " ") + (*h)->Name();
        return up;
    }
    void Level_Start_At(int list, int level) {
        Orv::Game_Control->Current_Level_List_Index = list;
        Orv::Game_Control->Current_Level_Index = level;
        Tut().Level_Start();
    }
    // Frames until the first level is being played (its own start hint is then up).
    void Play_First_Level() {
        for (int i = 0; i < 600 && !Orv::Game_Control->Playing; ++i) Frames(1);
        ASSERT_TRUE(Orv::Game_Control->Playing);
    }
    void Hide_All() {
        for (const auto* h :
             {&Tut().Tutorial_01, &Tut().Tutorial_02, &Tut().Tutorial_03_Circle, &Tut().Tutorial_XX_Frame,
              &Tut().Tutorial_XX_Plugin, &Tut().Tutorial_Screen_Blocker})
            (*h)->Set_Active(false);
    }
};

TEST_F(Tutorial, TheLevelStartHintFollowsTheListAndTheLevelIndex) {
    struct Case {
        int list, level;
        const char* hint;  // "" for none
        T state;
    };
    const Case cases[] = {
        {1, 0, "Tutorial_01", T::Tutorial_Corner},
        {1, 1, "", T::Tutorial_Corner},
        {1, 2, "Tutorial_03_Circle", T::Tutorial_Round},
        {1, 3, "", T::Tutorial_Corner},
        {2, 0, "Tutorial_01", T::Tutorial_Corner},
        {2, 1, "Tutorial_02", T::Tutorial_Round},
        {2, 2, "", T::Tutorial_Corner},
        {3, 0, "Tutorial_01", T::Tutorial_Corner},
        {3, 1, "", T::Tutorial_Corner},
        {3, 2, "Tutorial_03_Circle", T::Tutorial_Round},
        {0, 0, "", T::Tutorial_Corner},
        {4, 2, "", T::Tutorial_Corner},
    };
    for (const Case& c : cases) {
        Hide_All();
        Tut().State = T::Tutorial_Corner;
        Level_Start_At(c.list, c.level);
        SCOPED_TRACE("list " + std::to_string(c.list) + " level " + std::to_string(c.level));
        EXPECT_EQ(Level_Hints_Up(), c.hint);
        EXPECT_EQ(Shown(Tut().Tutorial_Screen_Blocker), std::string(c.hint) != "");
        EXPECT_EQ(Tut().State, c.state);
    }
}

TEST_F(Tutorial, ATapHidesTheBlockerAtOnceAndTheHintOnALaterFrameOr35SecondsLaterInTheRoundState) {
    Play_First_Level();  // level 0 of a fresh game: the corner hint is up
    EXPECT_EQ(Level_Hints_Up(), "Tutorial_01");
    Tut().Tapped_On_Start_Screen();
    EXPECT_FALSE(Shown(Tut().Tutorial_Screen_Blocker));
    EXPECT_EQ(Level_Hints_Up(), "Tutorial_01");  // a 0 s timer is not at once
    Frames(1);
    EXPECT_EQ(Level_Hints_Up(), "");

    Level_Start_At(2, 1);
    Tut().Tapped_On_Start_Screen();
    Frames(205);  // 3.42 s
    EXPECT_EQ(Level_Hints_Up(), "Tutorial_02");
    Frames(6);
    EXPECT_EQ(Level_Hints_Up(), "");
}

TEST_F(Tutorial, EachTapHidesTheHintsShownBeforeItWhateverTapsFollow) {
    Play_First_Level();
    Hide_All();
    Level_Start_At(3, 2);  // the round hint: 3.5 s after a tap
    // A player at work taps every second: the first tap's 3.5 s still end the hint.
    for (int tap = 0; tap < 3; ++tap) {
        Tut().Tapped_On_Start_Screen();
        Frames(60);
    }
    Tut().Tapped_On_Start_Screen();
    Frames(25);  // 3.42 s after the first tap
    EXPECT_EQ(Level_Hints_Up(), "Tutorial_03_Circle");
    Frames(6);
    EXPECT_EQ(Level_Hints_Up(), "");

    // A stage hint shown after a tap stays until a tap that came after it.
    Tut().Tapped_On_Start_Screen();
    Tut().Plugin_Mode();
    Frames(240);
    EXPECT_EQ(Level_Hints_Up(), "Tutorial_XX_Plugin");
    Tut().Tapped_On_Start_Screen();
    Frames(212);
    EXPECT_EQ(Level_Hints_Up(), "");
}

TEST_F(Tutorial, StageHintsShowUntilTheirToolIsPickedUpAndAPlugCompletesTheTutorial) {
    Tut().Paint_Mode();
    EXPECT_TRUE(Shown(Tut().Tutorial_01_Paint));
    Tut().Painter_Selected();
    EXPECT_FALSE(Shown(Tut().Tutorial_01_Paint));
    Tut().Frame_Mode();
    EXPECT_TRUE(Shown(Tut().Tutorial_XX_Frame));
    Tut().Plugin_Mode();
    EXPECT_TRUE(Shown(Tut().Tutorial_XX_Plugin));
    EXPECT_TRUE(Shown(Tut().Tutorial_Plugins_Screen_Blocker));
    Tut().Plugin_Selected();
    EXPECT_FALSE(Shown(Tut().Tutorial_Plugins_Screen_Blocker));
    EXPECT_TRUE(Tut().Tutorial_Complete);
    EXPECT_EQ(Tut().State, T::Tutorial_Corner);  // the state itself does not change
    EXPECT_EQ(store->Get_Int("Tutorial_Complete"), 1);

    Hide_All();
    Tut().Tutorial_XX_Plugin->Set_Active(false);
    Tut().Tutorial_01_Paint->Set_Active(false);
    Level_Start_At(3, 0);
    Tut().Paint_Mode();
    Tut().Plugin_Mode();
    EXPECT_EQ(Level_Hints_Up(), "");
    EXPECT_FALSE(Shown(Tut().Tutorial_01_Paint));
    EXPECT_FALSE(Shown(Tut().Tutorial_Screen_Blocker));
}

// Blockers and hints dim the screen but a press still reaches the game's touch catcher.
TEST_F(Tutorial, HintsAndBlockersLetTouchesThrough) {
    Play_First_Level();
    Level_Start_At(3, 0);
    Tut().Plugin_Mode();
    Tut().Store_Menu();
    auto& ui = Engine().Extension<eng::UI_Event_System>();
    for (eng::Vec2 p :
         {eng::Vec2(540, 960), eng::Vec2(100, 150), eng::Vec2(540, 1500), eng::Vec2(980, 200)}) {
        eng::Component* handler = ui.Handler_At(p);
        EXPECT_TRUE(handler && dynamic_cast<Screen_Touch*>(handler))
            << p.x << "," << p.y << " reaches " << (handler ? handler->Object().Name() : "nothing");
    }
}

TEST_F(Tutorial, TheStoreMenuHintShowsAtTheFirstThreeOpeningsOfARun) {
    for (int opening = 1; opening <= 3; ++opening) {
        Tut().Store_Menu();
        EXPECT_TRUE(Shown(Tut().Tutorial_Store_Menu)) << opening;
        Tut().Hide_Tutorial_Store_Menu();
        EXPECT_FALSE(Shown(Tut().Tutorial_Store_Menu));
    }
    EXPECT_FALSE(store->Has_Key("Store_Menu_Tutorial_Complete"));
    Tut().Store_Menu();
    EXPECT_FALSE(Shown(Tut().Tutorial_Store_Menu));
    EXPECT_TRUE(Tut().Store_Menu_Tutorial_Complete);
    EXPECT_EQ(store->Get_Int("Store_Menu_Tutorial_Complete"), 1);
    Tut().Store_Menu_Count = 3;
    Tut().Store_Menu();
    EXPECT_FALSE(Shown(Tut().Tutorial_Store_Menu));
}

// The two flags are read when the controller wakes, so they hold after a restart of the game.
TEST_F(Tutorial, SavedFlagsAreReadAtTheNextStart) {
    const eng::testing::Temp_Folder folder{"tutorial"};
    const std::string path = (folder / "save.db").string();
    config.Save_Path = path;
    auto boot = [&] { Test_Game::Boot(); };
    boot();
    EXPECT_FALSE(Tut().Tutorial_Complete);
    Tut().Plugin_Selected();
    for (int i = 0; i < 4; ++i) Tut().Store_Menu();
    boot();
    EXPECT_TRUE(Tut().Tutorial_Complete);
    EXPECT_EQ(Tut().State, T::Complete);
    EXPECT_TRUE(Tut().Store_Menu_Tutorial_Complete);
    Level_Start_At(3, 0);
    Tut().Store_Menu();
    EXPECT_EQ(Level_Hints_Up(), "");
    EXPECT_FALSE(Shown(Tut().Tutorial_Store_Menu));
    app.reset();
}

// The heating hint's hand points at the heater in use, wherever the camera shows it.
TEST_F(Tutorial, TheHandPointsAtTheToolInUse) {
    Play_First_Level();
    Frames(1);
    auto* pointer = Tut().Tutorial_01->Get_Component<Tutorial_Pointer>();
    ASSERT_TRUE(pointer && pointer->Pointer);
    const eng::Scene_Object* heater = Orv::Game_Control->Heaters_Root->Find("Basic_Heater");
    const eng::Vec3 at = eng::Camera::Main(Engine())->World_To_Screen(heater->Position());
    const eng::Vec2 tip = pointer->Pointer->Pivot_Screen_Point() - pointer->Offset;
    EXPECT_NEAR(tip.x, at.x, 1.0f);
    EXPECT_NEAR(tip.y, at.y, 1.0f);
}

}  // namespace
}  // namespace neon::test
