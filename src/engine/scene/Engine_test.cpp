#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Component_Type.h"
#include "engine/scene/Field_Traits.h"

namespace eng {
namespace {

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
void Tracer::Describe(Field_List<Tracer>& f) { f("Label", &Tracer::Label); }
ENG_REGISTER_COMPONENT(Tracer);

// Declares an earlier execution order, as the main scene's registry does.
struct Early_Tracer : Tracer {
    ENG_COMPONENT(Early_Tracer)
    int Execution_Order() const override { return -10; }
};
void Early_Tracer::Describe(Field_List<Early_Tracer>& f) { f.Include_Base<Tracer>(); }
ENG_REGISTER_COMPONENT(Early_Tracer);

struct Engine_Fixture : ::testing::Test {
    Headless_Platform platform;
    Engine engine{platform};
    std::vector<std::string> trace;
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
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
    Tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"start early", "start late", "start late", "update early",
                                               "update late", "update late"}));
}

TEST_F(Engine_Fixture, AwakeWaitsForActivationAndDestroyIsDeferred) {
    auto& parent = engine.Create_Object("p");
    parent.Set_Active(false);
    auto& child = engine.Create_Object("c", &parent);
    child.Add_Component<Tracer>().Label = "c";
    EXPECT_TRUE(trace.empty());
    parent.Set_Active(true);
    EXPECT_EQ(trace, std::vector<std::string>{"awake c"});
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
    Tick();
    EXPECT_EQ(w.Steps, 1);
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
    disabled.Set_Enabled(false);
    b.Add_Component<Early_Tracer>().Label = "e";
    trace.clear();  // their Awake ran before the labels were set
    Tick();
    Tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"start e", "update e", "update e"}));
    trace.clear();
    disabled.Set_Enabled(true);
    parent.Set_Active(true);
    Tick();
    // Both start in one pass, in creation order, after the waiting frames.
    EXPECT_EQ(trace, (std::vector<std::string>{"awake a", "start a", "start b", "update e", "update a",
                                               "update b"}));
}

}  // namespace
}  // namespace eng
