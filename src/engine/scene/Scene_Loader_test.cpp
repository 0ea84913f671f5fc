/*
 * Exercises scene and prefab loading through an Engine on the headless platform, with content
 * files written to a temporary folder. Loader_Probe holds fields of several kinds so that parsing,
 * references, overrides and copying can be read back, while Wake_Registry and Wake_Joiner append
 * to the shared g_wake_trace to reveal wake order. The Loader fixture builds a fresh engine per
 * test, and its Error_Of turns a failing load into its message while checking that nothing was
 * left behind. g_wake_trace must point to a live vector before either wake component wakes.
 */
#include "engine/scene/Scene_Loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/services/Test_Files.h"

namespace eng {
namespace {

struct Loader_Probe : Component {
    ENG_COMPONENT(Loader_Probe)
    int Count = 0;
    float Speed = 0;
    std::string Label;
    Vec3 Offset{0.0f};
    Ref<Scene_Object> Target;
    Ref<Loader_Probe> Peer;
    std::vector<Ref<Loader_Probe>> Peers;
    Event On_Fire;
    // Counts its calls, so a test can tell that an event reached this very component.
    void Fire() { ++Count; }
};
void Loader_Probe::Describe(Field_List<Loader_Probe>& f) {
    f("Count", &Loader_Probe::Count)("Speed", &Loader_Probe::Speed)("Label", &Loader_Probe::Label)("Offset", &Loader_Probe::Offset)(
        "Target", &Loader_Probe::Target)("Peer", &Loader_Probe::Peer)("Peers", &Loader_Probe::Peers)("On_Fire", &Loader_Probe::On_Fire);
    f.Operation("Fire", &Loader_Probe::Fire);
}
ENG_REGISTER_COMPONENT(Loader_Probe);

// A scene-wide registry that others join in their Awake, as the main scene's controllers do.
std::vector<std::string>* g_wake_trace = nullptr;
struct Wake_Registry : Component {
    ENG_COMPONENT(Wake_Registry)
    int Execution_Order() const override { return -10; }
    void Awake() override { g_wake_trace->push_back("registry"); }
};
void Wake_Registry::Describe(Field_List<Wake_Registry>&) {}
ENG_REGISTER_COMPONENT(Wake_Registry);
// Keeps the default execution order, so joiners are ordered among themselves only by their place
// in the file.
struct Wake_Joiner : Component {
    ENG_COMPONENT(Wake_Joiner)
    std::string Label;
    void Awake() override { g_wake_trace->push_back(Label); }
};
void Wake_Joiner::Describe(Field_List<Wake_Joiner>& f) { f("Label", &Wake_Joiner::Label); }
ENG_REGISTER_COMPONENT(Wake_Joiner);

// Member order matters: dir is initialised from folder, and the engine is declared after the
// platform it is built on.
struct Loader : ::testing::Test {
    const eng::testing::Temp_Folder folder{"loader"};
    const std::filesystem::path dir = folder.Path();
    Headless_Platform platform;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "prefabs");
        Engine_Config c;
        c.Content_Root = dir;
        engine = std::make_unique<Engine>(platform, c);
    }
    void TearDown() override {
        // Ends the engine while the platform and the content folder still exist.
        engine.reset();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    // Returns the Load_Error message, or "" if the load succeeded; callers then fail, because they
    // search the result for the file name.
    std::string Error_Of(const std::string& scene_text) {
        Write("scenes/s.json", scene_text);
        Scene& scene = engine->Scenes().Create_Scene("target");
        // Taken after the target scene is created, so the count can only differ by what the load
        // itself leaves alive.
        const size_t live = Handle_Registry::Live_Count();
        try {
            engine->Loader().Load_Scene_File("s", scene);
        } catch (const Load_Error& e) {
            EXPECT_EQ(scene.Root_Count(), 0u);                 // nothing half-built ...
            EXPECT_EQ(Handle_Registry::Live_Count(), live);  // ... and nothing leaked
            return e.what();
        }
        return "";
    }
};

TEST_F(Loader, BuildsObjectsFieldsReferencesAndEvents) {
    Write("scenes/s.json", R"({"objects": [
      {"name": "A", "id": "a", "tag": "T", "layer": 8, "position": [1, 2, 3], "rotation": [0, 0, 90],
       "components": [{"type": "Loader_Probe", "Count": 2, "Speed": 1.5, "Label": "x", "Offset": [1, 0, 0],
                       "Target": "B/C", "Peer": "B/C:Loader_Probe", "Peers": ["a:Loader_Probe", "B/C"],
                       "On_Fire": [{"target": "B/C:Loader_Probe", "operation": "Fire"}]}]},
      {"name": "B", "active": false, "children": [{"name": "C", "components": [{"type": "Loader_Probe"}]}]}]})");
    Scene& scene = engine->Scenes().Load_Scene_Now("s");
    Scene_Object* a = scene.Find("A");
    Scene_Object* c = scene.Find("B/C");
    ASSERT_TRUE(a && c);
    Loader_Probe* pa = a->Get_Component<Loader_Probe>();
    Loader_Probe* pc = c->Get_Component<Loader_Probe>();
    EXPECT_EQ(a->Tag, "T");
    EXPECT_EQ(a->Layer, 8);
    // Read back from "position": [1, 2, 3]; A is a root, so its world position equals the one in
    // the file.
    EXPECT_NEAR(a->Position().y, 2.0f, 1e-6);
    EXPECT_NEAR(a->Local_Euler_Angles().z, 90.0f, 1e-3);
    EXPECT_EQ(pa->Count, 2);
    EXPECT_EQ(pa->Target.Get(), c);
    EXPECT_EQ(pa->Peer.Get(), pc);
    // Both spellings work for a component field: "a:Loader_Probe" goes by id and type, while "B/C"
    // names just the object and the field's type picks the component.
    EXPECT_EQ(pa->Peers, (std::vector<Ref<Loader_Probe>>{pa, pc}));
    // C is not marked inactive itself; it inherits that from B, which has "active": false.
    EXPECT_FALSE(c->Active_In_Hierarchy());
    EXPECT_TRUE(pa->Has_Awoken());
    EXPECT_FALSE(pc->Has_Awoken());  // wakes only when its parent is activated
    // The event reaches C's probe although that has not woken: Count goes from 0 to 1.
    pa->On_Fire.Invoke();
    EXPECT_EQ(pc->Count, 1);
}

TEST_F(Loader, ErrorsNameTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text breaks one rule, and the second string is a part of the message that must come
    // back. The prefab case must name both the scene file and the prefab file.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Loader_Probe", "Cuont": 1}]}]})", "unknown field \"Cuont\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Loader_Probe", "Count": "two"}]}]})", "expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Loader_Probe", "Offset": [1, 2]}]}]})", "array of 3 numbers"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Loader_Probe", "Peer": "Missing"}]}]})", "names nothing"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Loader_Probe", "On_Fire": [{"target": "A:Loader_Probe", "operation": "Nope"}]}]}]})", "names nothing"},
        {R"({"objects": [{"name": "A", "colour": 3}]})", "unknown key \"colour\""},
        {R"({"objects": [{"name": "A", "layer": 40}]})", "layer must be 0..31"},
        {R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})", "duplicate id"},
        {R"({"objects": [{"name": "A", "prefab": "nothing_here"}]})", "prefabs/nothing_here.json: cannot open"},
        {R"({"objects": [{"name": "A")", "malformed JSON"},
        {R"({"objects": [{"name": "A", "position": [1E400, 0, 0]}]})", "malformed JSON"},  // beyond any number type
    };
    // Nesting that would overflow the stack of anything walking it (children 15,000 deep did).
    std::string deep_children = R"({"objects": [)";
    // Each level opens one object and one array, so 150 levels make 302 nested brackets with the
    // outer pair. That stays under the 512 JSON limit, and the limit of 100 objects is the one
    // that must answer.
    for (int i = 0; i < 150; ++i) deep_children += R"({"name": "N", "children": [)";
    for (int i = 0; i < 150; ++i) deep_children += "]}";
    deep_children += "]}";
    // The brackets balance, so the depth check has to reject this text rather than a syntax error.
    const std::string deep_json = R"({"objects": [{"name": "A", "components": [{"type": "Loader_Probe", "Count": )" +
                                  std::string(100000, '[') + std::string(100000, ']') + "}]}]}";
    // The same behind a string full of closing brackets and escaped quotes, which are no nesting.
    const std::string deep_behind_string = R"({"objects": [{"name": "A \"\\)" + std::string(1000, ']') +
                                           R"(\"", "components": [{"type": "Loader_Probe", "Count": )" +
                                           std::string(600, '[') + std::string(600, ']') + "}]}]}";
    // One above the int maximum, one below its minimum, and the largest unsigned 64-bit value,
    // which would turn into -1 if it were simply narrowed to int.
    const std::string wrapped[] = {
        R"({"objects": [{"name": "A", "components": [{"type": "Loader_Probe", "Count": 2147483648}]}]})",
        R"({"objects": [{"name": "A", "components": [{"type": "Loader_Probe", "Count": -2147483649}]}]})",
        R"({"objects": [{"name": "A", "components": [{"type": "Loader_Probe", "Count": 18446744073709551615}]}]})",
    };
    // These entries point into the strings above, which must therefore outlive the array. In the
    // third text, a scan that counted the 1000 closing brackets inside the name would sink far
    // below zero and never see the 600 real ones pass 512.
    const Case generated[] = {
        {deep_children.c_str(), "objects nest deeper than 100 levels"},
        {deep_json.c_str(), "nests deeper than 512 levels"},
        {deep_behind_string.c_str(), "nests deeper than 512 levels"},
        {wrapped[0].c_str(), "2147483648 is out of range (-2147483648 to 2147483647)"},
        {wrapped[1].c_str(), "-2147483649 is out of range"},
        {wrapped[2].c_str(), "18446744073709551615 is out of range"},
    };
    for (const Case& c : generated) {
        const std::string error = Error_Of(c.text);
        // The message is cut to 300 characters because these inputs are long and a failure might
        // print much of them.
        EXPECT_NE(error.find("scenes/s.json"), std::string::npos) << error.substr(0, 300);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error.substr(0, 300);
    }
    for (const Case& c : cases) {
        const std::string error = Error_Of(c.text);
        EXPECT_NE(error.find("scenes/s.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    }
    // Checks the whole place at once: object index and name, component index and type, then the
    // field.
    EXPECT_NE(Error_Of(R"({"objects": [{"name": "A", "components": [{"type": "Loader_Probe", "Count": "two"}]}]})")
                  .find("objects[0]/A.components[0](Loader_Probe).Count"),
              std::string::npos);
}

TEST_F(Loader, SceneNamesCannotLeaveTheContentFolder) {
    // Covers parent steps, both kinds of slash, the empty name, an absolute path and a drive
    // prefix. The load is tried as well, to show that Load_Scene_File applies the check itself.
    for (const char* name : {"../etc/passwd", "a/b", "a\\b", "..", "", "/abs", "c:x"}) {
        EXPECT_FALSE(Scene_Loader::Is_Safe_Name(name)) << name;
        Scene& scene = engine->Scenes().Create_Scene("t");
        EXPECT_THROW(engine->Loader().Load_Scene_File(name, scene), Load_Error) << name;
    }
    EXPECT_TRUE(Scene_Loader::Is_Safe_Name("level_01"));
}

TEST_F(Loader, PrefabsResolveInsideThemselvesAndTakeOverrides) {
    Write("prefabs/tool.json", R"({"name": "Tool", "components": [{"type": "Loader_Probe", "Count": 1, "Target": "Tool/Tip"}],
                                 "children": [{"name": "Tip"}]})");
    Write("scenes/s.json", R"({"objects": [{"name": "Heater", "prefab": "tool", "position": [5, 0, 0],
                                            "components": [{"type": "Loader_Probe", "Count": 7}]}]})");
    // The instance is renamed from "Tool" to "Heater", yet the prefab's own "Tool/Tip" must still
    // find the Tip inside it.
    Scene& scene = engine->Scenes().Load_Scene_Now("s");
    Scene_Object* h = scene.Find("Heater");
    ASSERT_TRUE(h);
    Loader_Probe* p = h->Get_Component<Loader_Probe>();
    // The scene's 7 wins over the prefab's 1, while Target, which the scene leaves out, keeps the
    // prefab's value.
    EXPECT_EQ(p->Count, 7);
    EXPECT_EQ(p->Target.Get(), h->Find("Tip"));
    EXPECT_EQ(h->Local_Position().x, 5.0f);
    EXPECT_EQ(engine->Loader().Cached_Count(), 1u);
    EXPECT_EQ(engine->Scenes().Unload_Unused_Assets(), 0u);  // still used
    // With its only instance root gone, the cached prefab has no live user, so the next call
    // releases exactly one.
    engine->Destroy_Now(*h);
    EXPECT_EQ(engine->Scenes().Unload_Unused_Assets(), 1u);
}

TEST_F(Loader, ExecutionOrderHoldsAcrossRootsWhateverTheFileOrder) {
    // The registry sits one level down, so neither its file position nor its depth can explain why
    // it wakes first.
    const std::string registry = R"({"name": "Registry", "children": [{"name": "Deep", "components": [{"type": "Wake_Registry"}]}]})";
    const std::string joiners = R"({"name": "Joiners", "components": [{"type": "Wake_Joiner", "Label": "a"}],
                                    "children": [{"name": "B", "components": [{"type": "Wake_Joiner", "Label": "b"}]}]})";
    std::vector<std::string> trace;
    g_wake_trace = &trace;
    // Four runs: both file orders, each loaded directly and through the request queue. The second
    // load of each order sees unchanged text and so also runs from the cached parse.
    for (bool registry_first : {true, false}) {
        for (bool async : {false, true}) {
            SCOPED_TRACE(std::string(registry_first ? "registry first" : "registry last") + (async ? ", async" : ", now"));
            Write("scenes/s.json", "{\"objects\": [" + (registry_first ? registry + "," + joiners : joiners + "," + registry) + "]}");
            // Scenes from earlier runs stay loaded; clearing the trace leaves only the wakes of
            // this load.
            trace.clear();
            if (async) {
                engine->Scenes().Load_Scene_Additive("s");
                // Load_Scene_Additive only queues the request; the load happens here.
                engine->Scenes().Process_Requests();
            } else {
                engine->Scenes().Load_Scene_Now("s");
            }
            // Lower order first across the whole load; equal orders keep file (hierarchy) order.
            EXPECT_EQ(trace, (std::vector<std::string>{"registry", "a", "b"}));
        }
    }
    // The trace is a local vector, so the global must not keep pointing to it after the test.
    g_wake_trace = nullptr;
}

TEST_F(Loader, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    auto& root = engine->Create_Object("Root");
    auto& child = engine->Create_Object("Child", &root);
    auto& outside = engine->Create_Object("Outside");
    Loader_Probe& p = root.Add_Component<Loader_Probe>();
    Loader_Probe& pc = child.Add_Component<Loader_Probe>();
    p.Count = 3;
    // Peer points inside the copied tree and Target outside it, which gives one reference of each
    // kind to compare below.
    p.Peer = &pc;
    p.Target = &outside;
    Scene_Object& copy = engine->Instantiate(root);
    Loader_Probe* q = copy.Get_Component<Loader_Probe>();
    EXPECT_EQ(q->Count, 3);
    EXPECT_EQ(q->Peer.Get(), copy.Find("Child")->Get_Component<Loader_Probe>());  // inside: remapped
    EXPECT_EQ(q->Target.Get(), &outside);                                  // outside: kept
    EXPECT_TRUE(q->Has_Awoken());
}

}  // namespace
}  // namespace eng
