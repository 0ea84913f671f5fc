/*
 * Checks the frame loop against small components that record what happens to them. Tracer and the
 * types derived from it append their callbacks to a trace vector reached through a global pointer,
 * which the fixture sets before a test and clears after it. Each test builds objects in a new
 * Engine on a headless platform, steps frames with Tick and compares the trace, the phase lists or
 * the routine counters with exact values. Awake can run while a test is still setting up, so
 * several tests clear the trace before the part they measure.
 */
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Component_Type.h"
#include "engine/scene/Field_Traits.h"

namespace eng {
namespace {

// Shared by the Tracer types, because components made by the engine or the registry have no way to
// be handed the fixture's vector.
std::vector<std::string>* g_trace = nullptr;

struct Tracer : Component {
    ENG_COMPONENT(Tracer)
    std::string Label = "t";
    void Awake() override { Note("awake "); }
    void Start() override { Note("start "); }
    void Update() override { Note("update "); }
    void On_Destroy() override { Note("destroy "); }
    void Note(const char* what) {
        if (g_trace)
            g_trace->push_back(what + Label);  // null while the fixture tears down
    }
};
// Label has to be described here for Instantiate to copy it; a member left out keeps its default
// in the copy.
void Tracer::Describe(Field_List<Tracer>& f) { f("Label", &Tracer::Label); }
ENG_REGISTER_COMPONENT(Tracer);

// Declares an earlier execution order, as the main scene's registry does.
struct Early_Tracer : Tracer {
    ENG_COMPONENT(Early_Tracer)
    int Execution_Order() const override { return -10; }
};
// Brings in Label from Tracer, so this type copies and loads it too.
void Early_Tracer::Describe(Field_List<Early_Tracer>& f) { f.Include_Base<Tracer>(); }
ENG_REGISTER_COMPONENT(Early_Tracer);

// Member order matters: engine holds on to platform and so comes after it. Members are destroyed
// in reverse, so trace goes before engine, and a destroy note written then would reach a dead
// vector. TearDown runs before that and nulls g_trace.
struct Engine_Fixture : ::testing::Test {
    Headless_Platform platform;
    Engine engine{platform};
    std::vector<std::string> trace;
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
    // Moves the platform clock and the engine by the same 1/60 s, so both views of time agree.
    void Tick() {
        platform.Advance_Clock(1.0 / 60);
        engine.Tick(1.0f / 60);
    }
};

TEST_F(Engine_Fixture, LifeCycleOrderAndPriority) {
    auto& a = engine.Create_Object("a");
    a.Add_Component<Tracer>().Label = "late";
    auto& b = engine.Create_Object("b");
    b.Add_Component<Early_Tracer>().Label = "early";
    engine.Instantiate(a);  // copies Label
    trace.clear();
    // All Start calls come before the first Update, and within each phase order -10 runs ahead of
    // the default order although b was created second. The two "late" entries are a and its copy.
    Tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"start early", "start late", "start late", "update early",
                                               "update late", "update late"}));
}

TEST_F(Engine_Fixture, AwakeWaitsForActivationAndDestroyIsDeferred) {
    auto& parent = engine.Create_Object("p");
    parent.Set_Active(false);
    auto& child = engine.Create_Object("c", &parent);
    // The label is set while the parent is inactive, so the delayed Awake already reports "awake
    // c" and not the default "t".
    child.Add_Component<Tracer>().Label = "c";
    EXPECT_TRUE(trace.empty());
    parent.Set_Active(true);
    EXPECT_EQ(trace, std::vector<std::string>{"awake c"});
    // A Ref converts to false once its object is gone, which makes the moment of destruction
    // visible: still true right after Destroy, false after the next Tick.
    Ref<Scene_Object> ref = &child;
    engine.Destroy(parent);
    EXPECT_TRUE(ref);
    Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(trace.back(), "destroy c");
}

struct Waiter : Component {
    ENG_COMPONENT(Waiter)
    int Steps = 0;
    Routine Run() {
        co_await Wait_Seconds{0.05f};
        ++Steps;
        co_await Next_Frame{};
        ++Steps;
    }
};
void Waiter::Describe(Field_List<Waiter>&) {}
ENG_REGISTER_COMPONENT(Waiter);

TEST_F(Engine_Fixture, RoutineWaitsGameSecondsAndDiesWithOwner) {
    auto& o = engine.Create_Object("w");
    auto& w = o.Add_Component<Waiter>();
    w.Start_Routine(w.Run());
    Tick();
    Tick();
    EXPECT_EQ(w.Steps, 0);  // 2/60 s < 0.05 s
    // The third step brings the total to 3/60 s = 0.05 s, which ends the wait. The routine then
    // stands at Next_Frame with its second increment still to come.
    Tick();
    EXPECT_EQ(w.Steps, 1);
    // Destroys the owner in mid-wait. From here on w dangles, so the test asks the engine for its
    // pending count and no longer reads Steps.
    engine.Destroy_Now(o);
    Tick();
    EXPECT_EQ(engine.Routines().Pending_Count(), 0u);
}

// Overrides Late_Update only; inherits from a type that overrides Update.
struct Late_Tracer : Tracer {
    ENG_COMPONENT(Late_Tracer)
    void Late_Update() override { Note("late "); }
};
void Late_Tracer::Describe(Field_List<Late_Tracer>& f) { f.Include_Base<Tracer>(); }
ENG_REGISTER_COMPONENT(Late_Tracer);

TEST_F(Engine_Fixture, EachPhaseListsOnlyTheComponentsThatOverrideIt) {
    // The masks are compile-time constants derived from which virtuals a type overrides. Waiter
    // overrides none and gets 0; Late_Tracer gets the update bit through Tracer as well as its
    // own.
    static_assert(Component::Phases_Of<Waiter>() == 0);
    static_assert(Component::Phases_Of<Tracer>() == Component::Phase_Update);
    static_assert(Component::Phases_Of<Late_Tracer>() ==
                  (Component::Phase_Update | Component::Phase_Late_Update));
    auto& o = engine.Create_Object("o");
    o.Add_Component<Waiter>();
    Tracer& tracer = o.Add_Component<Tracer>();
    // Made through the type registry, as the loader and Instantiate make components.
    Component& late = o.Attach_Component(Type_Registry::Instance().Find("Late_Tracer")->Create());
    Tick();
    using C = Component;
    EXPECT_EQ(engine.Phase_Components(C::Phase_Update), (std::vector<Component*>{&tracer, &late}));
    EXPECT_EQ(engine.Phase_Components(C::Phase_Late_Update), std::vector<Component*>{&late});
    EXPECT_TRUE(engine.Phase_Components(C::Phase_Fixed_Update).empty());

    // Leaving is O(1): the slot is nulled during the frame and compacted at its end.
    engine.Destroy_Now(tracer);
    // The null keeps the position of the components behind it, so code walking a phase list has to
    // skip null entries until the frame has ended.
    EXPECT_EQ(engine.Phase_Components(C::Phase_Update), (std::vector<Component*>{nullptr, &late}));
    trace.clear();
    Tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"update t", "late t"}));
    EXPECT_EQ(engine.Phase_Components(C::Phase_Update), std::vector<Component*>{&late});
}

TEST_F(Engine_Fixture, StartWaitsForEnableAndActivationInOrder) {
    auto& parent = engine.Create_Object("p");
    parent.Set_Active(false);
    auto& a = engine.Create_Object("a", &parent);
    a.Add_Component<Tracer>().Label = "a";
    auto& b = engine.Create_Object("b");
    Tracer& disabled = b.Add_Component<Tracer>();
    disabled.Label = "b";
    // Disabling does not undo Awake, which has already run here, but it holds back Start and
    // Update.
    disabled.Set_Enabled(false);
    b.Add_Component<Early_Tracer>().Label = "e";
    trace.clear();  // their Awake ran before the labels were set
    Tick();
    Tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"start e", "update e", "update e"}));
    trace.clear();
    disabled.Set_Enabled(true);
    // Activation wakes a at once, so "awake a" is noted before the Tick. The component on b was
    // enabled first, yet a starts first because it was created first.
    parent.Set_Active(true);
    Tick();
    // Both start in one pass, in creation order, after the waiting frames.
    EXPECT_EQ(trace, (std::vector<std::string>{"awake a", "start a", "start b", "update e", "update a",
                                               "update b"}));
}

// Starts a routine from Start or Update and notes the frames in which it runs.
struct Frame_Noter : Component {
    ENG_COMPONENT(Frame_Noter)
    bool From_Start = false;
    bool Started_Routine = false;
    std::vector<uint64_t> Frames;
    void Start() override {
        if (From_Start)
            Begin();
    }
    void Update() override {
        if (!From_Start)
            Begin();
    }
    // Update calls this in each frame, so the flag keeps it to a single routine per component.
    void Begin() {
        if (!Started_Routine)
            Start_Routine(Run());
        Started_Routine = true;
    }
    uint64_t Now() const { return Get_Engine().Get_Time().Frame; }
    // Records three frames. If the first is 5, Next_Frame resumes in 6, End_Of_Frame stays within
    // 6, and the last Next_Frame gives 7.
    Routine Run() {
        Frames.push_back(Now());
        co_await Next_Frame{};
        Frames.push_back(Now());
        co_await End_Of_Frame{};
        co_await Next_Frame{};  // from the end of a frame: the frame after it
        Frames.push_back(Now());
    }
};
void Frame_Noter::Describe(Field_List<Frame_Noter>&) {}
ENG_REGISTER_COMPONENT(Frame_Noter);

TEST_F(Engine_Fixture, NextFrameResumesInTheFollowingFrameWhicheverPhaseWaited) {
    for (const bool from_start : {true, false}) {
        SCOPED_TRACE(from_start ? "waited in Start" : "waited in Update");
        auto& o = engine.Create_Object("n");
        auto& n = o.Add_Component<Frame_Noter>();
        // Setting this after Add_Component is early enough, since Start waits for the next Tick.
        n.From_Start = from_start;
        for (int i = 0; i < 4; ++i) Tick();
        ASSERT_EQ(n.Frames.size(), 3u);
        const uint64_t first = n.Frames[0];
        EXPECT_EQ(n.Frames, (std::vector<uint64_t>{first, first + 1, first + 2}));
        engine.Destroy_Now(o);
    }
}

// Counts its routine's steps outside itself, so a test can read them after it is gone.
struct Outside_Counter : Component {
    ENG_COMPONENT(Outside_Counter)
    int* Steps = nullptr;
    // The loop has no exit of its own and ends only with its owner. Steps must be set before the
    // first resume and must outlive the component.
    Routine Run() {
        for (;;) {
            co_await Next_Frame{};
            ++*Steps;
        }
    }
};
void Outside_Counter::Describe(Field_List<Outside_Counter>&) {}
ENG_REGISTER_COMPONENT(Outside_Counter);

TEST_F(Engine_Fixture, ARoutineGoesOnWhileItsOwnerIsInactiveAndStopsWhenItIsDestroyed) {
    int steps = 0;
    auto& o = engine.Create_Object("c");
    auto& c = o.Add_Component<Outside_Counter>();
    c.Steps = &steps;
    c.Start_Routine(c.Run());
    o.Set_Active(false);
    Tick();
    Tick();
    EXPECT_EQ(steps, 2) << "deactivation does not stop a routine";
    o.Set_Active(true);
    engine.Destroy(o);
    Tick();  // resumed once more before the deferred destroy, then never again
    Tick();
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(engine.Routines().Pending_Count(), 0u);
}

}  // namespace
}  // namespace eng
