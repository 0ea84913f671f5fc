/*
 * Tests easing, single tweens and sequences by stepping an engine through time in 0.1 s steps and
 * comparing positions, values and callback counts with results worked out by hand. The fixture
 * supplies the engine, and Lens gives the value tweens a float member to drive. Most expectations
 * use the default Out_Quad ease, which has covered 0.75 of the way at half time.
 */
#include "engine/fx/Tween_System.h"

#include <gtest/gtest.h>

#include "engine/fx/Effects_Fixture.h"
#include "engine/scene/Field_Traits.h"

namespace eng {
namespace {

// Stands in for a camera: a component with a field of view.
struct Lens : Component {
    ENG_COMPONENT(Lens)
    float Field_Of_View = 60;
};
void Lens::Describe(Field_List<Lens>& f) { f("Field_Of_View", &Lens::Field_Of_View); }
ENG_REGISTER_COMPONENT(Lens);

// Gives the tests a fixed step, so ten steps make one second and five bring a one-second tween to
// its midpoint.
struct Tween_Fixture : Effects_Fixture {
    static constexpr float kStep = 0.1f;
    Tween_System& Tweens() { return Tween_System::Of(engine); }
    void Steps(int n) { Ticks(n, kStep); }
};

TEST(Ease, ValuesAtStartMiddleAndEnd) {
    // The middle values follow from the curves at 0.5: In_Quad is 0.5 squared, or 0.25, Out_Quad
    // is 1 - 0.25, and Out_Cubic is 1 - 0.125. The in-out curves are symmetric and pass through
    // 0.5.
    const std::pair<Ease, float> cases[] = {{Ease::Linear, 0.5f},      {Ease::In_Quad, 0.25f},
                                            {Ease::Out_Quad, 0.75f},   {Ease::In_Out_Quad, 0.5f},
                                            {Ease::Out_Cubic, 0.875f}, {Ease::In_Out_Sine, 0.5f}};
    for (auto [ease, middle] : cases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(Evaluate_Ease(ease, 0.0f), 0.0f);
        EXPECT_NEAR(Evaluate_Ease(ease, 0.5f), middle, 1e-6);
        EXPECT_EQ(Evaluate_Ease(ease, 1.0f), 1.0f);
        // Progress past the end must hold at 1 and not overshoot.
        EXPECT_EQ(Evaluate_Ease(ease, 1.5f), 1.0f);
    }
}

TEST_F(Tween_Fixture, MoveLocalFollowsOutQuadAndCompletesOnce) {
    Scene_Object& parent = engine.Create_Object("Queue");
    // The parent's offset makes local and world positions differ, so a tween writing the wrong one
    // would show up.
    parent.Set_Local_Position(Vec3(100, 0, 0));
    Scene_Object& figure = engine.Create_Object("Figure", &parent);
    figure.Set_Local_Position(Vec3(0, 0, 3));
    int done = 0;
    Tween t = Tweens().Move_Local(figure, Vec3(0, 0, 1.5f), 1.0f);
    t.On_Complete([&] { ++done; });
    EXPECT_EQ(figure.Local_Position(), Vec3(0, 0, 3));  // nothing moves before the late phase
    Steps(5);
    // Out_Quad at half time: 3 - 1.5 x 0.75 = 1.875.
    EXPECT_NEAR(figure.Local_Position().z, 3 - 1.5f * 0.75f, 1e-5);
    EXPECT_TRUE(t.Is_Active());
    EXPECT_EQ(done, 0);
    Steps(5);
    // Exact equality is intended, because the last update writes the target itself.
    EXPECT_EQ(figure.Local_Position(), Vec3(0, 0, 1.5f));
    EXPECT_EQ(figure.Position(), Vec3(100, 0, 1.5f));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.Is_Active());
    EXPECT_TRUE(t.Is_Complete());
    // Further updates must not call the callback again.
    Steps(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens().Active_Count(), 0u);
}

// Covers three ways to lose what a tween depends on: its target object, a linked object, and the
// component that owns the value.
TEST_F(Tween_Fixture, DestroyedTargetOrLinkStopsSilently) {
    Scene_Object& a = engine.Create_Object("A");
    Scene_Object& b = engine.Create_Object("B");
    Scene_Object& owner = engine.Create_Object("Owner");
    int done = 0;
    Tween on_a = Tweens().Move(a, Vec3(1, 0, 0), 1.0f).On_Complete([&] { ++done; });
    Tween on_b = Tweens().Move(b, Vec3(1, 0, 0), 1.0f).Set_Link(owner).On_Complete([&] { ++done; });
    auto& lens = engine.Create_Object("Lens").Add_Component<Lens>();
    Tween fov = Tweens().Field_Of_View(lens, lens.Field_Of_View, 30, 1.0f).On_Complete([&] { ++done; });
    Steps(2);
    engine.Destroy(a);
    engine.Destroy(owner);
    engine.Destroy_Now(lens.Object());
    // Two seconds is more than the tweens had left, so a surviving one would complete and raise
    // the count.
    Steps(20);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(on_a.Is_Active());
    EXPECT_FALSE(on_b.Is_Active());
    EXPECT_FALSE(fov.Is_Active());
    // Object b itself still exists. After 0.2 s it had covered 1 - 0.8 x 0.8 = 0.36 of the way.
    EXPECT_LT(b.Position().x, 1.0f);  // stopped where it was when its link went
}

TEST_F(Tween_Fixture, RotateTakesTheShortWayAndFieldOfViewReachesItsTarget) {
    Scene_Object& cam = engine.Create_Object("Camera");
    cam.Set_Local_Euler_Angles(Vec3(0, 0, 350));
    auto& lens = cam.Add_Component<Lens>();
    Tweens().Rotate(cam, Vec3(0, 0, 10), 1.0f);
    Tweens().Field_Of_View(lens, lens.Field_Of_View, 40, 1.0f);
    Steps(5);
    EXPECT_NEAR(Delta_Degrees(cam.Euler_Angles().z, 5), 0, 1e-3);  // 350 + 0.75 x 20, through 0
    // From 60 to 40 at 0.75 progress: 60 - 15 = 45.
    EXPECT_NEAR(lens.Field_Of_View, 45, 1e-4);
    Steps(5);
    EXPECT_NEAR(Delta_Degrees(cam.Euler_Angles().z, 10), 0, 1e-3);
    EXPECT_EQ(lens.Field_Of_View, 40);

    // Zero seconds: the target value at the next update, with the callback.
    int done = 0;
    Tweens()
        .Value([&] { return lens.Field_Of_View; }, [&](float v) { lens.Field_Of_View = v; }, 70, 0, &lens)
        .On_Complete([&] { ++done; });
    // Making the tween writes nothing, even with zero duration; the value changes at the update.
    EXPECT_EQ(lens.Field_Of_View, 40);
    Tick();
    EXPECT_EQ(lens.Field_Of_View, 70);
    EXPECT_EQ(done, 1);
}

TEST_F(Tween_Fixture, SequenceRunsInsertsTogetherThenGapsAndCallbacks) {
    Scene_Object& cam = engine.Create_Object("Camera");
    auto& lens = cam.Add_Component<Lens>();
    std::vector<std::string> order;
    Sequence seq = Tweens().Make_Sequence();
    // Three members share the first 0.5 s, the interval moves the end to 0.8, the callback sits
    // there, and the last move fills 0.8 to 1.0.
    seq.Insert(0, Tweens().Field_Of_View(lens, lens.Field_Of_View, 50, 0.5f))
        .Insert(0, Tweens().Move(cam, Vec3(0, 10, 0), 0.5f))
        .Insert(0,
                Tweens().Rotate(cam, Vec3(0, 90, 0), 0.5f).On_Complete([&] { order.push_back("rotated"); }))
        .Append_Interval(0.3f)
        .Append_Callback([&] { order.push_back("after gap"); })
        .Append(Tweens().Move(cam, Vec3(0, 0, 0), 0.2f).Set_Ease(Ease::Linear))
        .On_Complete([&] { order.push_back("done"); });
    // Compared with a tolerance because the lengths are sums of floats such as 0.3f.
    EXPECT_NEAR(seq.Total_Duration(), 1.0, 1e-6);
    EXPECT_EQ(Tweens().Active_Count(), 1u);  // its members run inside it
    Steps(5);
    EXPECT_EQ(cam.Position(), Vec3(0, 10, 0));
    EXPECT_EQ(lens.Field_Of_View, 50);
    EXPECT_EQ(order, std::vector<std::string>{"rotated"});
    Steps(2);
    EXPECT_EQ(order.size(), 1u);  // 0.7 s: still in the gap
    Steps(1);
    EXPECT_EQ(order, (std::vector<std::string>{"rotated", "after gap"}));
    Steps(1);
    // At 0.9 s the linear move is halfway from 10 to 0. It starts from 10 because the start value
    // is read when the member begins, not when the sequence is built.
    EXPECT_NEAR(cam.Position().y, 5, 1e-4);
    Steps(1);
    EXPECT_EQ(order, (std::vector<std::string>{"rotated", "after gap", "done"}));
    EXPECT_FALSE(seq.Is_Active());
    Steps(3);
    // Steps after the end must not repeat a callback.
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(Tween_Fixture, KillDelayAndCompleteOnKill) {
    Scene_Object& o = engine.Create_Object("O");
    int done = 0;
    Tween killed = Tweens().Move_Local(o, Vec3(10, 0, 0), 1.0f).On_Complete([&] { ++done; });
    Steps(2);
    killed.Kill();
    // Keeps the position at the moment of the kill, to show that ten more steps do not move the
    // object.
    const float x = o.Local_Position().x;
    Steps(10);
    EXPECT_EQ(o.Local_Position().x, x);
    EXPECT_EQ(done, 0);

    // The start value is read when the delay ends, not when the tween is made.
    Tween late = Tweens().Move_Local(o, Vec3(0, 0, 0), 1.0f).Set_Delay(0.5f).On_Complete([&] { ++done; });
    // 0.3 s is still inside the delay, so the position set next becomes the start value.
    Steps(3);
    o.Set_Local_Position(Vec3(4, 0, 0));
    Steps(2);
    EXPECT_EQ(o.Local_Position(), Vec3(4, 0, 0));  // 0.5 s: starts here
    Steps(5);
    // Half a second into the move: 4 - 4 x 0.75 = 1.
    EXPECT_NEAR(o.Local_Position().x, 1, 1e-5);
    late.Kill(true);
    EXPECT_EQ(o.Local_Position(), Vec3(0, 0, 0));
    EXPECT_EQ(done, 1);
    // The tween has already finished, so completing it again must not call the callback.
    late.Kill(true);
    EXPECT_EQ(done, 1);

    Sequence seq = Tweens().Make_Sequence();
    Tween member = Tweens().Move_Local(o, Vec3(5, 0, 0), 1.0f).On_Complete([&] { ++done; });
    seq.Append(member).Append_Callback([&] { ++done; });
    Sequence outer = Tweens().Make_Sequence();
    outer.Append(seq);
    seq.Append(outer);  // refused: it would drive itself
    seq.Append(seq);
    // Still the length of the single move, which shows that both refused calls added nothing.
    EXPECT_NEAR(seq.Total_Duration(), 1.0, 1e-6);
    Steps(2);
    // The kill travels from outer through seq to member, so both inner handles report inactive.
    outer.Kill();
    EXPECT_FALSE(seq.Is_Active());
    EXPECT_FALSE(member.Is_Active());
    Steps(10);
    // The count stays at 1 from the earlier tween: neither the member's completion nor the
    // appended callback ran.
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace eng
