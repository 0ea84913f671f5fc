/*
 * Drives a Button with simulated pointer input and direct Click() calls, and counts the results on
 * a probe bound to On_Click. The fixture builds the canvas, picture, button and probe in code,
 * while the last test loads a like tree from scene text. The counts add up within a test, so each
 * expectation depends on the steps before it.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Scene_Manager.h"
#include "engine/ui/Canvas_Group.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UI_Test_Fixture.h"

namespace eng::test {

namespace {

struct Button_Test : UI_Test_Fixture {
    Scene_Object& canvas = Make_Canvas("canvas");
    Picture& picture = Make_Widget<Picture>("ok", canvas, {100, 100}, {300, 200});
    Button& button = picture.Object().Add_Component<Button>();
    UI_Probe& target = Add_Probe(engine.Create_Object("target"));
    // The centre of the picture, whose corners are (100, 100) and (300, 200); `off` lies well
    // outside it.
    const Vec2 on{200, 150};
    const Vec2 off{800, 800};

    Button_Test() { button.On_Click.Calls.push_back({&target, "Poke"}); }
};

TEST_F(Button_Test, ClicksOnlyWhenReleasedOverItself) {
    Tap(on, on);
    EXPECT_EQ(target.Pokes, 1);
    Tap(on, off);
    EXPECT_EQ(target.Pokes, 1);
    Tap(off, on);  // a press elsewhere never clicks
    EXPECT_EQ(target.Pokes, 1);

    // Wandering off and back before the release still clicks; the pressed look follows the press.
    platform.Pointer_Down(on);
    // The drag is given as a difference, here (600, 650), and the later one is its negative, so
    // the pointer ends where it began.
    platform.Pointer_Drag(off - on);
    Tick();
    EXPECT_TRUE(button.Is_Pressed());
    platform.Pointer_Drag(on - off);
    platform.Pointer_Up(on);
    Tick();
    EXPECT_FALSE(button.Is_Pressed());
    EXPECT_EQ(target.Pokes, 2);
}

TEST_F(Button_Test, NotInteractableButtonsDoNotClick) {
    button.Interactable = false;
    Tap(on, on);
    button.Click();
    EXPECT_EQ(target.Pokes, 0);
    button.Interactable = true;

    // Made non-interactable by its group between press and release.
    Canvas_Group& group = canvas.Add_Component<Canvas_Group>();
    platform.Pointer_Down(on);
    Tick();
    group.Interactable = false;
    // The press was accepted while the group was still on, so the release arms the click; Click()
    // then finds Can_Click() false and leaves the count at 0.
    platform.Pointer_Up(on);
    Tick();
    EXPECT_EQ(target.Pokes, 0);
    group.Interactable = true;

    button.Click();
    EXPECT_EQ(target.Pokes, 1);
    // An inactive object fails Is_Active_And_Enabled(), so the count stays at 1.
    picture.Object().Set_Active(false);
    button.Click();
    EXPECT_EQ(target.Pokes, 1);
}

using Button_Scene_Test = UI_Test_Fixture;

TEST_F(Button_Scene_Test, ButtonLoadedFromSceneCallsItsBoundOperation) {
    const std::string text = R"({"objects": [
        {"name": "Target", "components": [{"type": "UI_Probe"}]},
        {"name": "UI", "components": [{"type": "Canvas", "Sort_Order": 2}], "children": [
            {"name": "Play", "components": [
                {"type": "Picture", "Anchor_Min": [0.5, 0], "Anchor_Max": [0.5, 0],
                 "Offset_Min": [-100, 50], "Offset_Max": [100, 150], "Sprite": "play",
                 "Fill_Method": 1},
                {"type": "Button", "On_Click": [{"target": "Target:UI_Probe", "operation": "Poke"}]}]}]}]})";
    Scene& scene = engine.Scenes().Create_Scene("ui_test");
    // The roots are woken before the tap because a Canvas registers with the event system in
    // Awake().
    for (Scene_Object* root : engine.Loader().Load_Scene_Text(text, "ui_test", scene)) engine.Wake(*root);

    Scene_Object* play = scene.Find("UI/Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->Get_Component<Picture>()->Fill_Method, Picture::e_Fill_Method::Vertical);
    // The offsets put the picture between y = 50 and y = 150 above the bottom edge, so y = 100 is
    // half way up it.
    Tap({540, 100}, {540, 100});
    EXPECT_EQ(scene.Find("Target")->Get_Component<UI_Probe>()->Pokes, 1);
}

}  // namespace
}  // namespace eng::test
