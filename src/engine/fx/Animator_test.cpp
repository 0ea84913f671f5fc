/*
 * Tests the animator by ticking an engine frame by frame and looking at what its events and tracks
 * leave behind. Event_Probe records the operations that events call, with their game time, and
 * Flags receives values written by tracks. Animator_Fixture builds states directly in code, while
 * Animator_Scene_Fixture loads them from scene JSON and so also covers Field_Traits, references
 * and copying. The expected moments are frame counts: with the default frame of 1/60 s, 6 ticks
 * make 0.1 s and 15 make 0.25 s.
 */
#include "engine/fx/Animator.h"

#include <gtest/gtest.h>

#include "engine/fx/Effects_Fixture.h"
#include "engine/scene/Field_Traits.h"

namespace eng {
namespace {

// An event target that notes which operation ran and at what game time.
struct Event_Probe : Component {
    ENG_COMPONENT(Event_Probe)
    std::vector<std::pair<std::string, double>> Calls;
    Animator* Host = nullptr;
    // Runs first in each operation, so the call is on record before the operation changes or
    // destroys the animator.
    void Note(const char* what) { Calls.emplace_back(what, Get_Engine().Get_Time().Game_Time); }
    void A() { Note("A"); }
    void B() { Note("B"); }
    void Go_Other() {
        // Switches state from inside an event, while the animator is still working through the
        // events of the old state.
        Note("Go_Other");
        Host->Play("Other");
    }
    void Kill_Host() {
        // The host dies before this returns, so Host dangles afterwards and must not be used
        // again.
        Note("Kill_Host");
        Get_Engine().Destroy_Now(Host->Object());
    }
};
// The names given here are what an event's Call selects by string: At(0.1f, "Go_Other") ends up in
// Go_Other().
void Event_Probe::Describe(Field_List<Event_Probe>& f) {
    f.Operation("A", &Event_Probe::A);
    f.Operation("B", &Event_Probe::B);
    f.Operation("Go_Other", &Event_Probe::Go_Other);
    f.Operation("Kill_Host", &Event_Probe::Kill_Host);
}
ENG_REGISTER_COMPONENT(Event_Probe);

struct Animator_Fixture : Effects_Fixture {
    Event_Probe* probe = nullptr;
    Animator* animator = nullptr;
    void SetUp() override {
        // The probe sits on an object of its own, so its record survives when Kill_Host destroys
        // the animator's object.
        probe = &engine.Create_Object("Probe").Add_Component<Event_Probe>();
        animator = &engine.Create_Object("Figure").Add_Component<Animator>();
        probe->Host = animator;
    }
    Animation_Event At(float time, const char* op) { return {time, {probe, op}}; }
    static Animator_State State(std::string name, float length, bool loop, std::string next = "",
                                std::vector<Animation_Event> events = {}) {
        Animator_State s;
        s.Name = std::move(name);
        s.Length = length;
        s.Loop = loop;
        s.Next = std::move(next);
        s.Events = std::move(events);
        return s;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& c : probe->Calls) out.push_back(c.first);
        return out;
    }
};

TEST_F(Animator_Fixture, EventsFireInTimeOrderIncludingStartAndExactEnd) {
    // Authored out of order on purpose: firing follows time, not list order.
    animator->States = {State("Pop", 0.5f, false, "", {At(0.5f, "B"), At(0.0f, "A"), At(0.25f, "A")})};
    animator->Play("Pop");
    Tick();
    ASSERT_EQ(Names(), (std::vector<std::string>{"A"}));  // the start event, on the first advance
    Ticks(13);                                            // 14/60 s: before 0.25
    EXPECT_EQ(probe->Calls.size(), 1u);
    Tick();  // 15/60 s = 0.25 exactly
    ASSERT_EQ(probe->Calls.size(), 2u);
    // The animator was started at game time 0, so game time and time in the state agree here.
    EXPECT_NEAR(probe->Calls[1].second, 0.25, 1e-6);
    Ticks(14);  // 29/60 s
    EXPECT_EQ(probe->Calls.size(), 2u);
    EXPECT_FALSE(animator->Is_Finished());
    Tick();  // 30/60 s: the event at the very end fires on the frame that reaches it
    ASSERT_EQ(Names(), (std::vector<std::string>{"A", "A", "B"}));
    EXPECT_NEAR(probe->Calls[2].second, 0.5, 1e-6);
    EXPECT_TRUE(animator->Is_Finished());
    EXPECT_FLOAT_EQ(animator->Normalized_Time(), 1.0f);
    Ticks(60);
    EXPECT_EQ(probe->Calls.size(), 3u);  // a held end fires nothing more
    EXPECT_EQ(animator->Current_State(), "Pop");
}

TEST_F(Animator_Fixture, LoopingStateFiresEachEventOncePerCycle) {
    // Frames may end exactly on a loop's boundary, where the end event of one cycle and the start
    // event of the next are both due.
    struct Case {
        float length;
        float dt;
        int frames;
        size_t at_start, at_end;  // expected counts of the events at 0 and at the end
        int loops;
    };
    // 1 s of 1/60 frames over a 0.5 s loop; and 0.1 s frames over a 0.04 s loop (several cycles per frame).
    const Case cases[] = {{0.5f, kFrame, 60, 3, 2, 2}, {0.04f, 0.1f, 4, 11, 10, 10}};
    // Case one runs 1 s over a 0.5 s loop: starts at 0, 0.5 and 1.0 make 3, ends at 0.5 and 1.0
    // make 2. Case two runs 4 frames of 0.1 s, 0.4 s in all, over a 0.04 s loop: 10 full cycles
    // give 10 ends and 11 starts, with 2 or 3 cycles ending in one frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        probe->Calls.clear();
        animator->States = {State("Spin", c.length, true, "", {At(0.0f, "A"), At(c.length, "B")})};
        animator->Play("Spin");
        Ticks(c.frames, c.dt);
        size_t a = 0, b = 0;
        for (auto& call : probe->Calls) (call.first == "A" ? a : b)++;
        EXPECT_EQ(a, c.at_start);
        EXPECT_EQ(b, c.at_end);
        // The second case expects 10, not 12, so Play must start the count afresh.
        EXPECT_EQ(animator->Loop_Count(), c.loops);
        // At the exact end a loop has wrapped to 0, unlike a finished state, which stays at 1.
        EXPECT_NEAR(animator->Normalized_Time(), 0.0f, 1e-3);
        EXPECT_FALSE(animator->Is_Finished());
    }
}

TEST_F(Animator_Fixture, BoolTransitionsNextStateAndUnknownNames) {
    animator->States = {State("Wait", 1.0f, true), State("Walk", 0.5f, true),
                        State("Happy_Customer", 0.2f, false, "Wait")};
    // "Walk" becomes a known parameter just by being named in these transitions; "Happy" is known
    // only through Bool_Parameters, and "Jump" appears in neither.
    animator->Transitions = {{"Wait", "Walk", "Walk", true}, {"Walk", "Wait", "Walk", false}};
    animator->Bool_Parameters = {"Happy"};
    animator->Play("Wait");
    Tick();
    EXPECT_EQ(animator->Current_State(), "Wait");

    animator->Set_Bool("Walk", true);
    EXPECT_TRUE(animator->Get_Bool("Walk"));
    Tick();
    EXPECT_EQ(animator->Current_State(), "Walk");
    animator->Set_Bool("Walk", false);
    Tick();
    EXPECT_EQ(animator->Current_State(), "Wait");

    animator->Play("Happy_Customer");
    // 11 frames are 0.183 s, short of the state's 0.2 s; the twelfth reaches it.
    Ticks(11);  // 0.183 s
    EXPECT_EQ(animator->Current_State(), "Happy_Customer");
    Tick();  // 0.2 s: the state ends and goes on to its Next
    EXPECT_EQ(animator->Current_State(), "Wait");

    // Unknown names are logged and otherwise ignored: the state stays as it was and the parameter
    // reads false.
    animator->Play("Dance");
    animator->Set_Bool("Jump", true);
    EXPECT_EQ(animator->Current_State(), "Wait");
    EXPECT_FALSE(animator->Get_Bool("Jump"));
    EXPECT_TRUE(
        engine.Log().Contains("Figure: Animator.Play(): no state named \"Dance\"; staying in \"Wait\""));
    EXPECT_TRUE(engine.Log().Contains("Figure: Animator.Set_Bool(): no parameter named \"Jump\""));
    animator->Set_Bool("Happy", true);  // declared without a transition
    EXPECT_TRUE(animator->Get_Bool("Happy"));
}

TEST_F(Animator_Fixture, EventThatChangesOrDestroysTheAnimatorStopsTheRest) {
    // Both events are due at 0.1 s and fire in list order. Go_Other switches the state, so the "A"
    // after it must be dropped, and the start event of "Other" waits for the next tick.
    animator->States = {State("Start", 1.0f, false, "", {At(0.1f, "Go_Other"), At(0.1f, "A")}),
                        State("Other", 1.0f, false, "", {At(0.0f, "B")})};
    animator->Play("Start");
    Ticks(6);  // 0.1 s
    EXPECT_EQ(Names(), (std::vector<std::string>{"Go_Other"}));
    EXPECT_EQ(animator->Current_State(), "Other");
    Tick();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Go_Other", "B"}));

    // The event's own animator is destroyed at once by the call: nothing after it runs on it.
    animator->States = {State("Last", 1.0f, false, "", {At(0.0f, "Kill_Host"), At(0.0f, "A")})};
    animator->Play("Last");
    // The raw pointer dangles once the event has run; the Ref turns false instead, so it can still
    // be tested.
    Ref<Animator> ref = animator;
    Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Names().back(), "Kill_Host");
    Tick();
    // The destroyed animator must also be gone from the effects system's list, or later frames
    // would advance a dead object.
    EXPECT_TRUE(Effects().Animators().empty());
}

TEST_F(Animator_Fixture, InactiveAnimatorKeepsItsTime) {
    animator->States = {State("Idle", 1.0f, false, "", {At(0.5f, "A")})};
    animator->Play("Idle");
    // 15 frames take it to 0.25 s. The 60 inactive ones must add nothing, so another 15 reach the
    // event at 0.5 s exactly.
    Ticks(15);
    animator->Object().Set_Active(false);
    Ticks(60);
    EXPECT_TRUE(probe->Calls.empty());
    EXPECT_NEAR(animator->State_Time(), 0.25f, 1e-4);
    animator->Object().Set_Active(true);
    Ticks(15);
    EXPECT_EQ(probe->Calls.size(), 1u);
}

// What an animator track writes: a flag and a number, like a character model's inputs.
struct Flags : Component {
    ENG_COMPONENT(Flags)
    bool Walk = false;
    float Alpha = 1;
};
void Flags::Describe(Field_List<Flags>& f) {
    f("Walk", &Flags::Walk);
    f("Alpha", &Flags::Alpha);
}
ENG_REGISTER_COMPONENT(Flags);

struct Animator_Scene_Fixture : Effects_Fixture {
    // A probe, then a figure with `components` and an optional child model.
    std::vector<Scene_Object*> Load(const std::string& components) {
        // Gives the roots a fixed order, the probe at index 0 and the figure at index 1, and the
        // paths "Probe:Event_Probe" and "Figure/Model:Flags" that the JSON in the tests refers to.
        return Load_Objects(R"({"name": "Probe", "components": [{"type": "Event_Probe"}]},
            {"name": "Figure", "components": [)" +
                            components +
                            R"(], "children": [{"name": "Model", "components": [{"type": "Flags"}]}]})");
    }
    std::vector<Scene_Object*> Load_Objects(const std::string& objects) {
        const std::string text = "{\"objects\": [" + objects + "]}";
        Scene& scene = engine.Scenes().Create_Scene("Test");
        std::vector<Scene_Object*> roots = engine.Loader().Load_Scene_Text(text, "test", scene);
        // Waking comes after the whole text is loaded, so an object's start-up code can count on
        // the other roots being there.
        for (Scene_Object* r : roots) engine.Wake(*r);
        return roots;
    }
};

TEST_F(Animator_Scene_Fixture, StatesAndEventsComeFromSceneJson) {
    auto roots = Load(R"({"type": "Animator", "Default_State": "Wave", "States": [
        {"Name": "Idle"},
        {"Name": "Wave", "Length": 0.1, "Next": "Idle",
         "Events": [{"Time": 0.1, "Call": {"target": "Probe:Event_Probe", "operation": "A"}}]}]})");
    auto* animator = roots[1]->Get_Component<Animator>();
    auto* probe = roots[0]->Get_Component<Event_Probe>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->Current_State(), "Wave");
    // 6 frames reach 0.1 s, where the event at the very end fires and the state goes on to "Idle"
    // in the same frame.
    Ticks(6);
    ASSERT_EQ(probe->Calls.size(), 1u);
    EXPECT_EQ(animator->Current_State(), "Idle");

    // A copy calls the same target (outside the copied tree) and runs on its own.
    Scene_Object& copy = engine.Instantiate(*roots[1]);
    // The original is in "Idle" by now; the copy starts from its own Default_State and does not
    // take over the running state.
    EXPECT_EQ(copy.Get_Component<Animator>()->Current_State(), "Wave");
    Ticks(6);
    EXPECT_EQ(probe->Calls.size(), 2u);
}

TEST_F(Animator_Scene_Fixture, TracksWriteTransformsAndFieldsOfTheirOwnCopy) {
    auto roots = Load(R"({"type": "Animator", "States": [{"Name": "Pop", "Length": 0.4, "Tracks": [
        {"Property": "Local_Scale", "Keys": [[0, 0, 0, 0], [0.2, 2, 2, 2], [0.4, 1, 1, 1]]},
        {"Object": "Figure/Model", "Property": "Local_Position", "Keys": [[0, 0, 0, 0], [0.4, 0, 4, 0]]},
        {"Target": "Figure/Model:Flags", "Property": "Walk", "Keys": [[0, true], [0.3, false]]},
        {"Target": "Figure/Model:Flags", "Property": "Alpha", "Keys": [[0.2, 1], [0.4, 0]]}]}]})");
    Scene_Object& figure = *roots[1];
    Scene_Object& model = *figure.Find("Model");
    auto& flags = *model.Get_Component<Flags>();
    // A quarter of the way through: scale is halfway from 0 to 2, so 1, and the model's y is 4 *
    // 0.1 / 0.4 = 1. The scale track names no object and therefore moves the figure itself.
    Ticks(6);  // 0.1 s
    EXPECT_NEAR(figure.Local_Scale().x, 1, 1e-4);
    EXPECT_NEAR(model.Local_Position().y, 1, 1e-4);
    EXPECT_TRUE(flags.Walk);
    EXPECT_EQ(flags.Alpha, 1);  // before its first key: the first value
    // At 0.3 s scale is halfway from 2 to 1 and Alpha halfway from 1 to 0. Walk does not blend: it
    // holds true until its key at 0.3 and then flips.
    Ticks(12);                  // 0.3 s
    EXPECT_NEAR(figure.Local_Scale().x, 1.5f, 1e-4);
    EXPECT_FALSE(flags.Walk);
    EXPECT_NEAR(flags.Alpha, 0.5f, 1e-4);
    Ticks(30);  // held at the end
    EXPECT_EQ(figure.Local_Scale(), Vec3(1));
    EXPECT_EQ(model.Local_Position(), Vec3(0, 4, 0));
    EXPECT_EQ(flags.Alpha, 0);

    // A copy's tracks write to the copy's own model.
    flags.Walk = false;
    Scene_Object& copy = engine.Instantiate(figure);
    Tick();
    EXPECT_TRUE(copy.Find("Model")->Get_Component<Flags>()->Walk);
    EXPECT_FALSE(flags.Walk);
}

TEST_F(Animator_Scene_Fixture, MalformedStatesFailTheLoadWithTheirPlace) {
    // Pairs a state's JSON with a part of the expected message. The unknown operation "Nope" and
    // the unknown field "Run" are both reported as references that do not resolve.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Name": "A", "Lenght": 1})", "unknown key \"Lenght\" in an animator state"},
        {R"({"Length": 1})", "an animator state needs \"Name\""},
        {R"({"Name": "A", "Length": 0.5, "Events": [{"Time": 0.7, "Call": {"target": "Probe:Event_Probe", "operation": "A"}}]})",
         "lies after the state's end"},
        {R"({"Name": "A", "Events": [{"Time": 0.2, "Call": {"target": "Probe:Event_Probe", "operation": "Nope"}}]})",
         "names nothing of the right type"},
        {R"({"Name": "A", "Tracks": [{"Target": "Figure/Model:Flags", "Property": "Run", "Keys": [[0, true]]}]})",
         "names nothing of the right type"},
        {R"({"Name": "A", "Tracks": [{"Property": "Local_Scale", "Keys": [[0, 1, 1]]}]})",
         "Local_Scale takes [time, x, y, z]"},
        {R"({"Name": "A", "Tracks": [{"Target": "Figure/Model:Flags", "Property": "Alpha", "Keys": [[0, 1], [0.5, true]]}]})",
         "mixes true/false keys with number keys"},
        {R"({"Name": "A", "Tracks": [{"Target": "Figure/Model:Flags", "Property": "Alpha", "Keys": [[0.5, 1], [0.2, 0]]}]})",
         "increasing order"},
    };
    for (auto& [state, message] : cases) {
        SCOPED_TRACE(state);
        try {
            Load(std::string(R"({"type": "Animator", "States": [)") + state + "]}");
            // Reached only if the load did not throw, which is itself a failure.
            ADD_FAILURE() << "loaded";
        } catch (const Load_Error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            // The message must also name the object, so that an author can find the bad state in a
            // large scene.
            EXPECT_NE(std::string(e.what()).find("Figure"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace eng
