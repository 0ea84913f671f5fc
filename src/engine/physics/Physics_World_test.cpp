#include "engine/physics/Physics_World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>

#include "backends/headless/Headless_Platform.h"
#include "engine/physics/Box_Collider.h"
#include "engine/physics/Rigid_Body.h"
#include "engine/physics/Sphere_Collider.h"
#include "engine/scene/Field_Traits.h"

namespace eng {
namespace {

std::vector<std::string>* g_log = nullptr;

// Writes "<object> enter|exit <other object>" for every trigger callback it receives, and runs an
// optional hook afterwards so tests can disable or destroy things in the middle of a delivery.
struct Contact_Recorder : Component {
    ENG_COMPONENT(Contact_Recorder)
    std::string Suffix;
    std::function<void(Collider&, bool)> Hook;
    void On_Trigger_Enter(Collider& other) override { Note(other, true); }
    void On_Trigger_Exit(Collider& other) override { Note(other, false); }
    void Note(Collider& other, bool enter) {
        if (g_log)
            g_log->push_back(Object().Name() + Suffix + (enter ? " enter " : " exit ") +
                             other.Object().Name());
        if (Hook)
            Hook(other, enter);
    }
};
void Contact_Recorder::Describe(Field_List<Contact_Recorder>& f) { f("Suffix", &Contact_Recorder::Suffix); }
ENG_REGISTER_COMPONENT(Contact_Recorder);

using Log = std::vector<std::string>;

struct Physics_Fixture : ::testing::Test {
    Headless_Platform platform;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(platform);
    Physics_World& world = engine->Extension<Physics_World>();
    Log log;
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }

    Sphere_Collider& Sphere(const std::string& name, Vec3 position, float radius, bool trigger,
                            Scene_Object* parent = nullptr) {
        Scene_Object& o = engine->Create_Object(name, parent);
        o.Set_Position(position);
        o.Add_Component<Contact_Recorder>();
        auto& s = o.Add_Component<Sphere_Collider>();
        s.Radius = radius;
        s.Is_Trigger = trigger;
        return s;
    }
    // Steps once and returns what the callbacks wrote.
    Log Step() {
        log.clear();
        world.Step(Time::kFixed_Delta);
        return log;
    }
};

TEST_F(Physics_Fixture, EnterAndExitReachEveryComponentOfBothObjects) {
    Sphere_Collider& zone = Sphere("zone", {0, 0, 0}, 1, true);
    Sphere_Collider& bone = Sphere("bone", {1.5f, 0, 0}, 1, false);
    bone.Object().Add_Component<Contact_Recorder>().Suffix = "#2";
    Sphere("other_bone", {2.5f, 0, 0}, 1, false);  // overlaps only the solid bone: no event

    EXPECT_EQ(Step(), (Log{"zone enter bone", "bone enter zone", "bone#2 enter zone"}));
    EXPECT_TRUE(world.Is_Touching(zone, bone));
    EXPECT_TRUE(world.Is_Touching(bone, zone));
    EXPECT_EQ(Step(), Log{});  // a lasting contact is reported once

    bone.Object().Set_Position({2.0f, 0, 0});  // exactly touching: no longer overlapping
    EXPECT_EQ(Step(), (Log{"zone exit bone", "bone exit zone", "bone#2 exit zone"}));
    EXPECT_FALSE(world.Is_Touching(zone, bone));
}

// Every way a collider stops taking part ends its contacts; disabling and deactivating are seen by
// the next step, destroying is told to the other side at once.
TEST_F(Physics_Fixture, ContactEndsWhenEitherSideStopsTakingPart) {
    struct Case {
        const char* name;
        std::function<void(Engine&, Sphere_Collider&)> stop;
        bool told_at_once;  // before the next step
        Log exits;
    };
    const std::vector<Case> cases = {
        {"disable",
         [](Engine&, Sphere_Collider& c) { c.Set_Enabled(false); },
         false,
         {"zone exit bone", "bone exit zone"}},
        {"deactivate",
         [](Engine&, Sphere_Collider& c) { c.Object().Set_Active(false); },
         false,
         {"zone exit bone", "bone exit zone"}},
        {"deactivate parent",
         [](Engine&, Sphere_Collider& c) { c.Object().Parent()->Set_Active(false); },
         false,
         {"zone exit bone", "bone exit zone"}},
        {"destroy object",
         [](Engine& e, Sphere_Collider& c) { e.Destroy_Now(c.Object()); },
         true,
         {"zone exit bone"}},
        {"destroy collider",
         [](Engine& e, Sphere_Collider& c) { e.Destroy_Now(c); },
         true,
         {"zone exit bone"}},
        {"deferred destroy",
         [](Engine& e, Sphere_Collider& c) {
             e.Destroy(c.Object());
             e.Tick(0);
         },
         true,
         {"zone exit bone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine = std::make_unique<Engine>(platform);
        Physics_World& w = engine->Extension<Physics_World>();
        Sphere("zone", {0, 0, 0}, 1, true);
        Scene_Object& parent = engine->Create_Object("parent");
        Sphere_Collider& bone = Sphere("bone", {0.5f, 0, 0}, 1, false, &parent);
        log.clear();
        w.Step(Time::kFixed_Delta);
        ASSERT_EQ(log, (Log{"zone enter bone", "bone enter zone"}));
        log.clear();
        c.stop(*engine, bone);
        if (c.told_at_once) {
            EXPECT_EQ(log, c.exits);
            log.clear();
            w.Step(Time::kFixed_Delta);
            EXPECT_EQ(log, Log{});
        } else {
            EXPECT_EQ(log, Log{});
            w.Step(Time::kFixed_Delta);
            EXPECT_EQ(log, c.exits);
        }
    }
}

TEST_F(Physics_Fixture, ReenabledColliderEntersAgain) {
    Sphere("zone", {0, 0, 0}, 1, true);
    Sphere_Collider& bone = Sphere("bone", {0.5f, 0, 0}, 1, false);
    Step();
    bone.Set_Enabled(false);
    EXPECT_EQ(Step(), (Log{"zone exit bone", "bone exit zone"}));
    bone.Set_Enabled(true);
    EXPECT_EQ(Step(), (Log{"zone enter bone", "bone enter zone"}));
}

// Both sides going down together, as in a level unload, tell nobody.
TEST_F(Physics_Fixture, NoExitsWhenBothSidesAreDestroyedTogether) {
    Scene_Object& level = engine->Create_Object("level");
    Sphere("zone", {0, 0, 0}, 1, true, &level);
    Sphere("bone", {0.5f, 0, 0}, 1, false, &level);
    Step();
    log.clear();
    engine->Destroy_Now(level);
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(world.Collider_Count(), 0u);
}

TEST_F(Physics_Fixture, ShutdownTellsNobody) {
    Sphere("zone", {0, 0, 0}, 1, true);
    Sphere("bone", {0.5f, 0, 0}, 1, false);
    Step();
    log.clear();
    engine.reset();
    EXPECT_EQ(log, Log{});
}

TEST_F(Physics_Fixture, DestroyingDuringDeliveryIsSafe) {
    // The zone overlaps a, b and c; a's enter destroys b before b's enter goes out, so nobody
    // ever hears of b, and c's events still follow.
    Sphere("zone", {0, 0, 0}, 2, true);
    Sphere_Collider& a = Sphere("a", {0.5f, 0, 0}, 0.5f, false);
    Sphere_Collider& b = Sphere("b", {0, 0.5f, 0}, 0.5f, false);
    Sphere("c", {0, -0.5f, 0}, 0.5f, false);
    Ref<Scene_Object> b_object = &b.Object();
    a.Object().Get_Component<Contact_Recorder>()->Hook = [&](Collider&, bool enter) {
        if (enter && b_object)
            engine->Destroy_Now(*b_object);
    };
    EXPECT_EQ(Step(), (Log{"zone enter a", "a enter zone", "zone enter c", "c enter zone"}));
    EXPECT_FALSE(b_object);
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(world.Collider_Count(), 3u);
}

TEST_F(Physics_Fixture, DestroyedSideWithPendingExitStillTellsTheSurvivor) {
    Sphere_Collider& zone = Sphere("zone", {0, 0, 0}, 2, true);
    Sphere("a", {0.5f, 0, 0}, 0.5f, false);
    Sphere_Collider& b = Sphere("b", {-0.5f, 0, 0}, 0.5f, false);
    Step();
    Ref<Scene_Object> b_object = &b.Object();
    // The zone's exit from a destroys b while b's own exit is still queued.
    zone.Object().Get_Component<Contact_Recorder>()->Hook = [&](Collider& other, bool enter) {
        if (!enter && other.Object().Name() == "a" && b_object)
            engine->Destroy_Now(*b_object);
    };
    zone.Object().Set_Position({0, 0, 100});
    EXPECT_EQ(Step(), (Log{"zone exit a", "zone exit b", "a exit zone"}));
    EXPECT_FALSE(b_object);
}

TEST_F(Physics_Fixture, DisablingDuringDeliveryHoldsBackTheEnter) {
    Sphere("zone", {0, 0, 0}, 2, true);
    Sphere_Collider& a = Sphere("a", {0.5f, 0, 0}, 0.5f, false);
    Sphere_Collider& b = Sphere("b", {-0.5f, 0, 0}, 0.5f, false);
    a.Object().Get_Component<Contact_Recorder>()->Hook = [&](Collider&, bool enter) {
        if (enter)
            b.Set_Enabled(false);
    };
    EXPECT_EQ(Step(), (Log{"zone enter a", "a enter zone"}));
    a.Object().Get_Component<Contact_Recorder>()->Hook = nullptr;
    EXPECT_EQ(Step(), Log{});  // b was never told, so it has nothing to leave
    b.Set_Enabled(true);
    EXPECT_EQ(Step(), (Log{"zone enter b", "b enter zone"}));
}

// Switched off and back on within one delivery: its step saw no change, yet it still has an
// enter to hear.
TEST_F(Physics_Fixture, ReenabledDuringDeliveryEntersNextStep) {
    Sphere("zone", {0, 0, 0}, 2, true);
    Sphere_Collider& a = Sphere("a", {0.5f, 0, 0}, 0.5f, false);
    Sphere_Collider& b = Sphere("b", {-0.5f, 0, 0}, 0.5f, false);
    Sphere_Collider& c = Sphere("c", {0, 0.5f, 0}, 0.5f, false);
    a.Object().Get_Component<Contact_Recorder>()->Hook = [&](Collider&, bool enter) {
        if (enter)
            b.Set_Enabled(false);
    };
    c.Object().Get_Component<Contact_Recorder>()->Hook = [&](Collider&, bool enter) {
        if (enter)
            b.Set_Enabled(true);
    };
    EXPECT_EQ(Step(), (Log{"zone enter a", "a enter zone", "zone enter c", "c enter zone"}));
    EXPECT_EQ(Step(), (Log{"zone enter b", "b enter zone"}));
    EXPECT_EQ(Step(), Log{});
}

// Events go out exits first, then enters, each by the registration order of the pair, whatever
// slots the colliders landed in, and a repeated run gives the same events.
TEST_F(Physics_Fixture, DeliveryOrderIsByRegistration) {
    auto run = [&] {
        engine = std::make_unique<Engine>(platform);
        Physics_World& w = engine->Extension<Physics_World>();
        Sphere("t1", {0, 0, 0}, 1, true);
        Sphere_Collider& gone = Sphere("gone", {50, 0, 0}, 1, false);
        Sphere("s1", {0.5f, 0, 0}, 1, false);
        Sphere_Collider& t2 = Sphere("t2", {10, 0, 0}, 1, true);
        engine->Destroy_Now(gone.Object());
        Sphere("s2", {10.5f, 0, 0}, 1, false);  // takes the freed slot, yet registered last
        Sphere("s3", {-0.5f, 0, 0}, 1, false);
        log.clear();
        w.Step(Time::kFixed_Delta);
        t2.Object().Set_Position({0, 0.5f, 0});  // leaves s2, meets t1, s1 and s3
        w.Step(Time::kFixed_Delta);
        return log;
    };
    const Log first = run();
    EXPECT_EQ(first, (Log{"t1 enter s1", "s1 enter t1", "t1 enter s3", "s3 enter t1", "t2 enter s2",
                          "s2 enter t2", "t2 exit s2", "s2 exit t2", "t1 enter t2", "t2 enter t1",
                          "s1 enter t2", "t2 enter s1", "t2 enter s3", "s3 enter t2"}));
    EXPECT_EQ(run(), first);
}

TEST_F(Physics_Fixture, ScaledAndRotatedCollidersUseTheirWorldSize) {
    Sphere("zone", {0, 0, 0}, 0.5f, true);
    Scene_Object& parent = engine->Create_Object("parent");
    parent.Set_Local_Scale({1, 3, 1});  // the largest axis scales the radius: 0.5 -> 1.5
    Sphere("big", {1.9f, 0, 0}, 0.5f, false, &parent);
    Scene_Object& box_object = engine->Create_Object("box");
    box_object.Add_Component<Contact_Recorder>();
    auto& box = box_object.Add_Component<Box_Collider>();
    box.Size = {1, 1, 1};
    box.Center = {0, 1, 0};  // in local units: scaled and turned with the object
    box_object.Set_Local_Scale({1, 2, 1});
    box_object.Set_Local_Euler_Angles({0, 0, 90});  // local +y now points to world -x
    box_object.Set_Position({-2.7f, 0, 0});         // box centre at x = -4.7, spans x -5.7 .. -3.7
    EXPECT_EQ(Step(), (Log{"zone enter big", "big enter zone"}));
    // Spans x 0.4 .. 2.4 now, just inside the zone; unscaled or unturned it would miss it.
    box_object.Set_Position({3.4f, 0, 0});
    EXPECT_EQ(Step(), (Log{"zone enter box", "box enter zone"}));
}

TEST_F(Physics_Fixture, RunsAsTheEnginesFixedStep) {
    Sphere("zone", {0, 0, 0}, 1, true);
    Sphere("bone", {0.5f, 0, 0}, 1, false);
    engine->Tick(0.01f);  // less than one fixed step
    EXPECT_EQ(log, Log{});
    engine->Tick(0.01f);
    EXPECT_EQ(log, (Log{"zone enter bone", "bone enter zone"}));
    EXPECT_EQ(world.Step_Count(), 1u);
}

// The broadphase must find exactly the pairs that testing every pair finds, for mixed sizes (some
// far wider than the rest), shapes and trigger flags, while some colliders move (a little, within
// their cell, or far), grow, switch off and on, turn into triggers or are replaced by new ones
// in their freed slots, and the rest stay put. Worlds of a few slots test their pairs outright and
// larger ones search a grid, so the table has both and one that outgrows the first on the way.
TEST_F(Physics_Fixture, BroadphaseFindsTheSamePairsAsTestingAll) {
    struct Case {
        int first, added_at_step_6;
        float spread;           // half the side of the cube the colliders are placed in
        size_t least_contacts;  // over all steps, so the comparison is not an empty one
    };
    for (const Case& world_case :
         {Case{40, 0, 3.0f, 20}, Case{60, 240, 6.0f, 150}, Case{300, 0, 6.0f, 300}}) {
        SCOPED_TRACE("colliders " + std::to_string(world_case.first) + " + " +
                     std::to_string(world_case.added_at_step_6));
        engine.reset();  // a fresh world for each case
        engine = std::make_unique<Engine>(platform);
        Physics_World& physics = engine->Extension<Physics_World>();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-world_case.spread, world_case.spread), unit(0, 1);
        std::vector<Collider*> all;
        int made = 0;
        auto make = [&] {
            const int i = made++;
            Scene_Object& o = engine->Create_Object("c" + std::to_string(i));
            o.Set_Position({pos(rng), pos(rng), pos(rng) * 0.3f});
            Collider* c;
            if (i % 5 == 0) {
                auto& b = o.Add_Component<Box_Collider>();
                b.Size = {0.2f + unit(rng), 0.2f + unit(rng), 0.2f + unit(rng)};
                o.Set_Local_Euler_Angles({unit(rng) * 360, unit(rng) * 360, unit(rng) * 360});
                c = &b;
            } else {
                auto& s = o.Add_Component<Sphere_Collider>();
                s.Radius = i % 37 == 0 ? 3.0f : 0.1f + 0.4f * unit(rng);
                c = &s;
            }
            c->Is_Trigger = unit(rng) < 0.4f;
            return c;
        };
        for (int i = 0; i < world_case.first; ++i) all.push_back(make());
        size_t contacts = 0;
        for (int step = 0; step < 12; ++step) {
            if (step == 6)
                for (int i = 0; i < world_case.added_at_step_6; ++i) all.push_back(make());
            physics.Step(Time::kFixed_Delta);
            size_t expected = 0;
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j) {
                    const bool overlap =
                        all[i]->Is_Participating() && all[j]->Is_Participating() &&
                        (all[i]->Is_Trigger || all[j]->Is_Trigger) &&
                        all[i]->Compute_World_Shape().Overlaps(all[j]->Compute_World_Shape());
                    expected += overlap;
                    ASSERT_EQ(physics.Is_Touching(*all[i], *all[j]), overlap)
                        << "step " << step << " pair " << i << "," << j;
                }
            contacts += expected;
            // Odd steps change a few colliders (searched around), even ones many (a full sweep).
            const float rate = step % 2 ? 0.1f : 1.0f;
            for (Collider*& c : all) {
                const float roll = unit(rng) / rate;
                if (roll < 0.2f) {
                    c->Object().Set_Position(c->Object().Position() + Vec3(pos(rng), pos(rng), 0) * 0.1f);
                } else if (roll < 0.25f) {
                    c->Object().Set_Position(c->Object().Position() + Vec3(pos(rng), 0, 0) * 0.002f);
                } else if (roll < 0.28f) {
                    engine->Destroy_Now(c->Object());
                    c = make();
                } else if (roll < 0.3f) {
                    c->Object().Set_Position(Vec3(pos(rng), pos(rng), pos(rng)));
                } else if (roll < 0.35f) {
                    c->Set_Enabled(!c->Enabled());
                } else if (roll < 0.38f) {
                    c->Is_Trigger = !c->Is_Trigger;
                } else if (roll < 0.42f) {
                    if (auto* s = dynamic_cast<Sphere_Collider*>(c))
                        s->Radius *= 1.3f;
                }
            }
        }
        EXPECT_GT(contacts, world_case.least_contacts);
    }
}

// Colliders come from scene files with their fields, and copies made by Instantiate join the
// world as colliders of their own.
TEST_F(Physics_Fixture, LoadedAndCopiedCollidersTakePart) {
    const std::string text = R"({"objects": [
        {"name": "guide_bone", "position": [0, 0, 0.5], "components": [
            {"type": "Rigid_Body", "Is_Kinematic": true},
            {"type": "Sphere_Collider", "Is_Trigger": true, "Radius": 0.25, "Center": [0, 0.25, -0.5]},
            {"type": "Contact_Recorder"}]},
        {"name": "tube_bone", "layer": 8, "position": [0, 0.4, 0], "components": [
            {"type": "Box_Collider", "Size": [0.2, 0.2, 0.2]},
            {"type": "Contact_Recorder"}]}]})";
    Scene& scene = engine->Scenes().Create_Scene("Level");
    for (Scene_Object* root : engine->Loader().Load_Scene_Text(text, "physics_test", scene))
        engine->Wake(*root);
    auto* trigger = scene.Find("guide_bone")->Get_Component<Sphere_Collider>();
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->Attached_Rigid_Body() && trigger->Attached_Rigid_Body()->Is_Kinematic);
    EXPECT_EQ(Step(), (Log{"guide_bone enter tube_bone", "tube_bone enter guide_bone"}));
    EXPECT_EQ(scene.Find("tube_bone")->Get_Component<Collider>()->Layer(), 8);

    engine->Instantiate(*scene.Find("tube_bone"));
    EXPECT_EQ(world.Collider_Count(), 3u);
    EXPECT_EQ(Step(), (Log{"guide_bone enter tube_bone", "tube_bone enter guide_bone"}));  // the copy
}

// Far-away, infinite and NaN positions must neither crash, hang nor hide pairs that do overlap.
TEST_F(Physics_Fixture, ExtremeCoordinatesAreSafe) {
    Sphere("near_zone", {0, 0, 0}, 1, true);
    Scene_Object& near_bone = Sphere("near_bone", {0.5f, 0, 0}, 0.5f, false).Object();
    Sphere("far_zone", {1e30f, 1e30f, -1e30f}, 0.5f, true);
    Sphere("far_bone", {1e30f, 1e30f, -1e30f}, 0.5f, false);
    Sphere("other_far_bone", {-1e30f, 1e30f, 1e30f}, 0.5f, false);
    Sphere("lost", {NAN, 0, 0}, 0.5f, true);
    Sphere("gone", {INFINITY, 0, 0}, 0.5f, true);
    Sphere("huge", {0, 0, 0}, INFINITY, true);
    EXPECT_EQ(Step(), (Log{"near_zone enter near_bone", "near_bone enter near_zone",
                           "far_zone enter far_bone", "far_bone enter far_zone"}));
    EXPECT_FALSE(world.Raycast({{NAN, 0, 0}, {1, 0, 0}}));
    const auto hit = world.Raycast({{-5, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider->Object().Name(), "near_zone");

    // Enough colliders that the world searches a grid instead of testing every pair: the far ones
    // spread it over a space no dense layout covers, and contacts stand as they were.
    for (int i = 0; i < 200; ++i) {
        Scene_Object& o = engine->Create_Object("filler");
        o.Set_Position({-100.0f - 3.0f * float(i), 0, 0});
        o.Add_Component<Sphere_Collider>().Radius = 0.1f;
    }
    EXPECT_EQ(Step(), Log{});
    near_bone.Set_Position({5, 0, 0});
    EXPECT_EQ(Step(), (Log{"near_zone exit near_bone", "near_bone exit near_zone"}));
    near_bone.Set_Position({0.5f, 0, 0});
    EXPECT_EQ(Step(), (Log{"near_zone enter near_bone", "near_bone enter near_zone"}));
}

struct Raycast_Fixture : Physics_Fixture {
    Sphere_Collider* near_trigger;
    Sphere_Collider* middle;
    Box_Collider* far_box;
    void SetUp() override {
        Physics_Fixture::SetUp();
        near_trigger = &Sphere("near_trigger", {0, 0, 2}, 0.5f, true);
        middle = &Sphere("middle", {0, 0, 5}, 1, false);
        middle->Object().Layer = 8;
        Scene_Object& o = engine->Create_Object("far_box");
        far_box = &o.Add_Component<Box_Collider>();
        far_box->Size = {2, 2, 2};
        o.Set_Position({0, 0, 10});
        o.Set_Local_Euler_Angles({0, 45, 0});  // turned 45 degrees: an edge faces the ray
        o.Layer = 9;
    }
};

TEST_F(Raycast_Fixture, NearestHitWithFilters) {
    const Ray ray{{0, 0, -1}, {0, 0, 1}};
    struct Case {
        const char* name;
        float max_distance;
        uint32_t mask;
        bool triggers;
        const Collider* expected;
        float distance;
    };
    const float box_distance = 11 - std::sqrt(2.0f);
    const std::vector<Case> cases = {
        {"nearest is the trigger", Physics_World::Infinity, Physics_World::All_Layers, true, near_trigger,
         2.5f},
        {"triggers skipped", Physics_World::Infinity, Physics_World::All_Layers, false, middle, 5},
        {"layer mask", Physics_World::Infinity, 1u << 9, true, far_box, box_distance},
        {"too short", 2.4f, Physics_World::All_Layers, true, nullptr, 0},
        {"mask matching nothing", Physics_World::Infinity, 1u << 3, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Raycast_Hit> hit = world.Raycast(ray, c.max_distance, c.mask, c.triggers);
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        if (!hit)
            continue;
        EXPECT_EQ(hit->Collider, c.expected);
        EXPECT_NEAR(hit->Distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit->Point.z, -1 + c.distance, 1e-4f);
    }
}

TEST_F(Raycast_Fixture, SeesCurrentTransformsAndSkipsWhatContainsTheOrigin) {
    middle->Object().Set_Position({0, 0, 1.0f});  // moved since the last step; now nearest
    auto hit = world.Raycast({{0, 0, -1}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, middle);
    EXPECT_NEAR(hit->Distance, 1.0f, 1e-5f);
    EXPECT_NEAR(hit->Normal.z, -1.0f, 1e-5f);

    // From inside the middle sphere: it is passed over, the trigger beyond it is hit.
    hit = world.Raycast({{0, 0, 1.2f}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, near_trigger);

    near_trigger->Object().Set_Active(false);
    hit = world.Raycast({{0, 0, 1.2f}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, far_box);
    EXPECT_FALSE(world.Raycast({{0, 0, -1}, {0, 0, 0}}));  // no direction
}

TEST_F(Raycast_Fixture, OverlapSphereListsInRegistrationOrder) {
    EXPECT_EQ(world.Overlap_Sphere({0, 0, 3.5f}, 1.2f), (std::vector<Collider*>{near_trigger, middle}));
    EXPECT_EQ(world.Overlap_Sphere({0, 0, 3.5f}, 1.2f, Physics_World::All_Layers, false),
              std::vector<Collider*>{middle});
    EXPECT_EQ(world.Overlap_Sphere({0, 0, 8.0f}, 0.7f, 1u << 9), std::vector<Collider*>{far_box});
}

}  // namespace
}  // namespace eng
