// The in-game screen's layout on the real main scene: its buttons leave the tools of each crafting mode
// (and the socket) uncovered and one another apart, and the praise is drawn over the tutorial's hints.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/Game_Control.h"
#include "core/Tutorial_Control.h"
#include "crafting/Player_Control.h"
#include "engine/fx/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI_Event_System.h"
#include "engine/ui/Widget.h"
#include "ui/Game_Screen_Control.h"
#include "ui/Presentation_Fixture.h"
#include "ui/Success_Feedback_Control.h"
#include "ui/UI_Control.h"

namespace neon {
namespace {

using Mode = Player_Control::e_Game_Mode;

struct Screen_Box {
    std::string Name;
    eng::Rect Box;
};

// The comparisons are strict on both axes, so boxes that merely share an edge do not overlap:
// spans 0 to 10 and 10 to 20 are apart because 10 < 10 is false.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

// Climbs from the object through its parents. The root counts as within itself, and a null object
// gives false.
bool Within(const eng::Scene_Object* o, const eng::Scene_Object& root) {
    for (; o; o = o->Parent())
        if (o == &root)
            return true;
    return false;
}

std::string Describe(const Screen_Box& s) {
    std::ostringstream out;
    out << s.Name << " (" << s.Box.Min.x << ", " << s.Box.Min.y << ")-(" << s.Box.Max.x << ", " << s.Box.Max.y
        << ")";
    return out.str();
}

struct Game_Screen_Layout : test::Presentation_Fixture {
    Game_Screen_Control& Screen() { return *Orv::UI_Control->Game_Screen_Control; }

    // The logical-screen box of every model of the tools below `root` through the main camera. The
    // tools not yet owned (inactive) count, since they stand in the same row once bought; parts a
    // tool shows only in use (its spray) do not.
    std::vector<Screen_Box> Models_On_Screen(const eng::Scene_Object& root) {
        const eng::Camera& camera = *eng::Camera::Main(Engine());
        // Climbs from a part to the tool, which is the direct child of the root, and fails on any
        // inactive object on the way. The loop stops at the tool without testing it, so an unowned
        // tool still counts while a hidden spray inside it does not. A mesh on the root itself
        // never meets that stop and is left out.
        auto resting_part = [&root](const eng::Scene_Object* o) {
            for (; o && o->Parent() != &root; o = o->Parent())
                if (!o->Active_Self())
                    return false;
            return o != nullptr;
        };
        std::vector<Screen_Box> out;
        // Inactive objects have to be part of this search, or unowned tools would be gone before
        // resting_part could let them in.
        for (const eng::Mesh_Renderer* m : root.Get_Components_In_Children<eng::Mesh_Renderer>(true)) {
            if (!m->Shared_Mesh || !resting_part(&m->Object()))
                continue;
            const eng::Bounds& b = m->Shared_Mesh->Get_Bounds();
            const eng::Mat4 world = m->Object().Local_To_World();
            // Starts inside out, with the minimum far above the maximum, so the first corner
            // replaces both.
            eng::Rect box{eng::Vec2(1e9f), eng::Vec2(-1e9f)};
            // The three bits of k choose the side on each axis: k = 5 is binary 101 and gives (1,
            // -1, 1). All eight corners are needed because any of them can be outermost once the
            // box is turned and seen through the camera.
            for (int k = 0; k < 8; ++k) {
                const eng::Vec3 corner((k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f,
                                       (k & 4) ? 1.0f : -1.0f);
                // Center plus or minus Extents gives a corner in the mesh's own space. The 1 in
                // the fourth place lets the world matrix move the point as well as turn it, and
                // only x and y of the result are used.
                const eng::Vec3 s =
                    camera.World_To_Screen(eng::Vec3(world * eng::Vec4(b.Center + b.Extents * corner, 1.0f)));
                box.Min = glm::min(box.Min, eng::Vec2(s));
                box.Max = glm::max(box.Max, eng::Vec2(s));
            }
            out.push_back({m->Object().Path(), box});
        }
        return out;
    }

    // The game screen's buttons a player can press now.
    std::vector<Screen_Box> Shown_Buttons() {
        std::vector<Screen_Box> out;
        // Only active buttons are wanted here, in contrast to the tools above. Screen_Rect must be
        // in the same screen units as World_To_Screen for the two lists to be comparable.
        for (const eng::Button* button : Screen().Object().Get_Components_In_Children<eng::Button>(false))
            if (const eng::Widget* w = button->Object().Get_Component<eng::Widget>())
                out.push_back({button->Object().Path(), w->Screen_Rect()});
        return out;
    }
};

TEST_F(Game_Screen_Layout, NoButtonCoversAToolOfItsModeOrAnotherButton) {
    // Set before play begins, so the level starts with the tutorial already marked as done.
    Orv::Tutorial_Control->Tutorial_Complete = true;
    Until_Playing();
    Player_Control& player = *Orv::Player_Control;
    Game_Control& game = *Orv::Game_Control;
    struct Case {
        Mode In_Mode;
        const eng::Ref<eng::Scene_Object>* Tools;
        bool Bending_Buttons;  // undo, retry and skip show beside Next while bending
    };
    // Bending stands first because the loop makes no switch for it: play has to start in that
    // mode, which the check on Game_Mode confirms.
    const Case cases[] = {{Mode::Bending, &game.Heaters_Root, true},
                          {Mode::Painting, &game.Painters_Root, false},
                          {Mode::Plugin, &game.Plugins_Root, false}};  // the socket with the plugs
    for (const Case& c : cases) {
        SCOPED_TRACE(Player_Control::Mode_Name(c.In_Mode));
        if (c.In_Mode == Mode::Painting)
            player.Switch_To_Painting_Mode();
        else if (c.In_Mode == Mode::Plugin)
            player.Switch_To_Plugin_Mode();
        Seconds(1.0);  // the camera and the tools have settled
        ASSERT_EQ(player.Game_Mode, c.In_Mode);
        player.Show_Next_Complete_Button();
        if (c.Bending_Buttons) {
            Screen().Show_Undo_Button();
            Screen().Show_Retry_Skip_Button();
        }
        const std::vector<Screen_Box> buttons = Shown_Buttons();
        // Bending must show at least four buttons: next, undo, retry and skip. Without a minimum,
        // an empty list would let the loops below pass with nothing compared.
        ASSERT_GE(buttons.size(), c.Bending_Buttons ? 4u : 1u);
        const std::vector<Screen_Box> tools = Models_On_Screen(**c.Tools);
        ASSERT_FALSE(tools.empty());
        for (size_t i = 0; i < buttons.size(); ++i) {
            for (const Screen_Box& tool : tools)
                EXPECT_FALSE(Overlap(buttons[i].Box, tool.Box))
                    << Describe(buttons[i]) << " covers " << Describe(tool);
            // Starting at i + 1 compares each pair once and no button with itself; four buttons
            // make six pairs.
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(buttons[i].Box, buttons[j].Box))
                    << Describe(buttons[i]) << " overlaps " << Describe(buttons[j]);
        }
        // The cases share one running scene, so buttons left up here would be counted in the next
        // mode.
        player.Hide_Next_Complete_Button();
        Screen().Hide_Undo_Button();
        Screen().Hide_Retry_Skip_Button();
    }
}

TEST_F(Game_Screen_Layout, ThePraiseIsDrawnOverEveryTutorialHint) {
    Until_Playing();
    Tutorial_Control& tutorial = *Orv::Tutorial_Control;
    const eng::Ref<eng::Scene_Object>* hints[] = {&tutorial.Tutorial_01,
                                                  &tutorial.Tutorial_02,
                                                  &tutorial.Tutorial_03_Circle,
                                                  &tutorial.Tutorial_01_Paint,
                                                  &tutorial.Tutorial_XX_Frame,
                                                  &tutorial.Tutorial_XX_Plugin,
                                                  &tutorial.Tutorial_Screen_Blocker,
                                                  &tutorial.Tutorial_Plugins_Screen_Blocker};
    // The hints are switched on directly, all together, so that one pass covers them whatever step
    // the tutorial is at.
    for (const auto* hint : hints) (*hint)->Set_Active(true);
    Success_Feedback_Control* feedback = Screen().Success_Feedback_Control.Get();
    ASSERT_TRUE(feedback);
    feedback->Give_Feedback(7);  // a step went well just as a hint came up
    Frame();

    // Draw order, back to front, over every canvas.
    std::vector<eng::Widget*> drawn;
    // Each canvas adds its widgets to the end of the same list, so an index is a place in the draw
    // order and a higher one is drawn later, on top.
    for (eng::Canvas* canvas : Engine().Extension<eng::UI_Event_System>().Sorted_Canvases())
        canvas->Collect_Widgets(drawn);
    // The place of the frontmost widget under the root, or -1 if none is drawn.
    auto last_below = [&](const eng::Scene_Object& root) {
        int last = -1;
        for (size_t i = 0; i < drawn.size(); ++i)
            if (Within(&drawn[i]->Object(), root))
                last = static_cast<int>(i);
        return last;
    };
    auto first_below = [&](const eng::Scene_Object& root) {
        for (size_t i = 0; i < drawn.size(); ++i)
            if (Within(&drawn[i]->Object(), root))
                return static_cast<int>(i);
        return -1;
    };
    // The praise is represented by its rearmost widget and each hint by its frontmost. If a hint
    // takes places 3 to 5 and the praise 9 to 11, then 5 < 9 puts the whole praise over the whole
    // hint.
    const int praise = first_below(feedback->Object());
    ASSERT_GE(praise, 0) << "no praise is drawn";
    for (const auto* hint : hints) {
        const int top = last_below(**hint);
        // A hint that is not drawn would give -1 and pass the comparison below without testing
        // anything.
        ASSERT_GE(top, 0) << (*hint)->Path() << " is not drawn";
        EXPECT_LT(top, praise) << (*hint)->Path() << " is drawn over the praise";
    }
}

TEST_F(Game_Screen_Layout, ThePraiseLeavesAShownHintTextReadable) {
    Until_Playing();
    Tutorial_Control& tutorial = *Orv::Tutorial_Control;
    Success_Feedback_Control& feedback = *Screen().Success_Feedback_Control;
    ASSERT_FALSE(feedback.Keep_Clear.empty());
    // The widget of the first active feedback element, or null when no praise is up, so it also
    // serves as a yes or no answer.
    auto shown_praise = [&]() -> const eng::Widget* {
        for (const auto& element : feedback.Feedback_Elements)
            if (element->Object().Active_Self())
                return element->Object().Get_Component<eng::Widget>();
        return nullptr;
    };
    // Relies on each hint having a child named Text with a widget.
    auto text_of = [](const eng::Ref<eng::Scene_Object>& hint) {
        return hint->Find("Text")->Get_Component<eng::Widget>()->Screen_Rect();
    };
    for (const auto* hint :
         {&tutorial.Tutorial_01, &tutorial.Tutorial_03_Circle, &tutorial.Tutorial_XX_Plugin}) {
        SCOPED_TRACE((*hint)->Name());
        (*hint)->Set_Active(true);
        // Screen y grows upwards, so Min.y is the lower edge of the text. With text from 1200 to
        // 1300, the finger is put at 900 and the praise has to end below 1200.
        const eng::Rect text = text_of(*hint);
        // A bend released just under the hint's text: the praise would land on it.
        Orv::Player_Control->Pointer_Position = {540.0f, text.Min.y - 300.0f};
        feedback.Give_Feedback(5);
        Frame();
        ASSERT_TRUE(shown_praise());
        EXPECT_FALSE(Overlap(shown_praise()->Screen_Rect(), text));
        EXPECT_FALSE(Overlap(feedback.Coin_Element_Base->Get_Component<eng::Widget>()->Screen_Rect(), text));
        EXPECT_LT(shown_praise()->Screen_Rect().Max.y, text.Min.y);  // below it, nearest the finger
        (*hint)->Set_Active(false);
        // Cleared before the next hint, or shown_praise could find the element left from this one.
        feedback.Clear();
    }

    // A praise already up when a stage begins and its hint comes over it makes way.
    const eng::Rect paint_text = text_of(tutorial.Tutorial_01_Paint);
    Orv::Player_Control->Pointer_Position = {540.0f, paint_text.Min.y - 300.0f};
    feedback.Give_Feedback(5);
    Frame();
    ASSERT_TRUE(shown_praise());
    // The hint is not up yet, so the praise may lie where its text will be. This overlap has to be
    // real for the disappearance below to mean anything.
    EXPECT_TRUE(Overlap(shown_praise()->Screen_Rect(), paint_text));
    // Brings up the paint hint; one frame later both the praise and the coin element must be gone.
    tutorial.Paint_Mode();
    Frame();
    EXPECT_FALSE(shown_praise());
    EXPECT_FALSE(feedback.Coin_Element_Base->Active_Self());
    // Away from every hint text a praise runs its course.
    tutorial.Painter_Selected();
    // The same Paint_Mode call follows, but with the finger low on the screen. That the praise
    // survives it shows that the overlap removes a praise, not the start of the stage.
    Orv::Player_Control->Pointer_Position = {540.0f, 300.0f};
    feedback.Give_Feedback(5);
    tutorial.Paint_Mode();
    Frame();
    EXPECT_TRUE(shown_praise());
}

}  // namespace
}  // namespace neon
