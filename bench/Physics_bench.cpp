// Physics step costs: a level's worth of volumes (still, while a tube is bent, all moving), the
// cost per collider from 100 to 10,000, and the same overlap work through Bullet's
// btCollisionWorld (when Bullet is installed) so the ratio can be read in one run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "backends/headless/Headless_Platform.h"
#include "engine/physics/Physics_World.h"
#include "engine/physics/Rigid_Body.h"
#include "engine/physics/Sphere_Collider.h"
#include "engine/scene/Engine.h"

#if NEON_HAVE_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

using eng::Vec3;

// One sphere as Bullet is given it: world centre, radius, trigger or solid.
struct Body {
    Vec3 Position;
    float Radius;
    bool Trigger;
};
// A workload for Bullet: the bodies in two states that steps alternate between.
struct Bullet_Workload {
    std::vector<Body> A, B;
};

enum class Motion { Still, Bending, All };

// A level as the game builds it: three tubes of ten bones (solid spheres of radius L / 2 around
// each bone's middle, bones chained parent to child), each with a guide of ten trigger bones
// bent along its target shape, and three tool zones (heater, painter, plug) of radius 1.5.
// Bending turns four hot bones of the first tube back and forth and drags the heater along;
// All moves every tube, guide and tool.
struct Level {
    static constexpr float kBone = 0.5f;
    eng::Headless_Platform platform;
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>(platform);
    eng::Physics_World& world = engine->Extension<eng::Physics_World>();
    std::vector<eng::Scene_Object*> roots;
    std::vector<eng::Scene_Object*> hot_bones;
    eng::Scene_Object* heater = nullptr;

    Level() {
        for (int t = 0; t < 3; ++t) {
            const Vec3 at(float(t) * 3, 0, 0);
            Chain("Tube", at, false, 0);
            Chain("Guide", at + Vec3(0, 0, 0.5f), true, 8);
        }
        const Vec3 tools[3] = {{0.2f, 1.5f, 0}, {3.5f, 3.0f, 0}, {7.0f, 6.0f, 0}};
        for (const Vec3& p : tools) {
            eng::Scene_Object& o = engine->Create_Object("Tool");
            o.Set_Position(p);
            auto& s = o.Add_Component<eng::Sphere_Collider>();
            s.Radius = 1.5f;
            s.Is_Trigger = true;
            roots.push_back(&o);
        }
        heater = roots[roots.size() - 3];
        for (int b = 3; b < 7; ++b) hot_bones.push_back(roots[0]->Find(Bone_Path(b)));
    }
    static std::string Bone_Path(int bone) {
        std::string path;
        for (int i = 0; i <= bone; ++i) path += (i ? "/Bone_" : "Bone_") + std::to_string(i);
        return path;
    }
    void Chain(const char* name, Vec3 at, bool guide, float bend_degrees) {
        eng::Scene_Object& root = engine->Create_Object(name);
        root.Set_Position(at);
        roots.push_back(&root);
        eng::Scene_Object* parent = &root;
        for (int b = 0; b < 10; ++b) {
            eng::Scene_Object& bone = engine->Create_Object("Bone_" + std::to_string(b), parent);
            bone.Set_Local_Position(Vec3(0, b ? kBone : 0, 0));
            bone.Set_Local_Euler_Angles(Vec3(0, 0, bend_degrees));
            bone.Layer = guide ? 0 : 8;
            if (guide)
                bone.Add_Component<eng::Rigid_Body>().Is_Kinematic = true;
            auto& s = bone.Add_Component<eng::Sphere_Collider>();
            s.Radius = kBone / 2;
            s.Center = guide ? Vec3(0, kBone / 2, -0.5f) : Vec3(0, kBone / 2, 0);
            s.Is_Trigger = guide;
            parent = &bone;
        }
    }
    void Pose(Motion motion, bool odd) {
        if (motion == Motion::Bending) {
            for (eng::Scene_Object* b : hot_bones) b->Set_Local_Euler_Angles(Vec3(0, 0, odd ? 3.0f : 0.0f));
            heater->Set_Position(odd ? Vec3(0.3f, 1.6f, 0) : Vec3(0.2f, 1.5f, 0));
        } else if (motion == Motion::All) {
            for (eng::Scene_Object* r : roots)
                r->Set_Local_Position(r->Local_Position() +
                                      Vec3(odd ? 0.05f : -0.05f, odd ? 0.02f : -0.02f, 0));
        }
    }
    std::vector<Body> Bodies() {
        std::vector<Body> out;
        for (eng::Scene_Object* r : roots)
            for (eng::Sphere_Collider* s : r->Get_Components_In_Children<eng::Sphere_Collider>()) {
                const eng::World_Shape w = s->Compute_World_Shape();
                out.push_back({w.Center, w.Radius, s->Is_Trigger});
            }
        return out;
    }
    Bullet_Workload For_Bullet(Motion motion) {
        Bullet_Workload w;
        w.A = Bodies();
        Pose(motion, true);
        w.B = Bodies();
        Pose(motion, false);
        return w;
    }
};

void Report(benchmark::State& state, size_t colliders) {
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(colliders));
    state.counters["per_collider"] =
        benchmark::Counter(double(state.iterations()) * double(colliders),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Run_Level(benchmark::State& state, Motion motion) {
    Level level;
    level.world.Step(0.02f);
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        level.Pose(motion, odd);
        level.world.Step(0.02f);
    }
    Report(state, level.world.Collider_Count());
}
void Physics_Level_Step_Still(benchmark::State& state) { Run_Level(state, Motion::Still); }
void Physics_Level_Step_Bending(benchmark::State& state) { Run_Level(state, Motion::Bending); }
void Physics_Level_Step_All_Moving(benchmark::State& state) { Run_Level(state, Motion::All); }
BENCHMARK(Physics_Level_Step_Still);
BENCHMARK(Physics_Level_Step_Bending);
BENCHMARK(Physics_Level_Step_All_Moving);

// `count` spheres at a constant density (about one per unit cube), radii 0.2 .. 0.5, a third of
// them triggers; every one moves by 0.1 each step.
Bullet_Workload Scattered(int count) {
    std::mt19937 rng(42);
    const float side = std::cbrt(float(count));
    std::uniform_real_distribution<float> pos(0, side), radius(0.2f, 0.5f), unit(0, 1);
    Bullet_Workload w;
    for (int i = 0; i < count; ++i) {
        const Vec3 p(pos(rng), pos(rng), pos(rng));
        const float r = radius(rng);
        const bool trigger = unit(rng) < 1.0f / 3;
        w.A.push_back({p, r, trigger});
        w.B.push_back({p + Vec3(0.1f, -0.05f, 0.05f), r, trigger});
    }
    return w;
}

// Small counts put most volumes near the edge of the cloud, with fewer neighbours, so the
// "contacts_per_collider" counter shows how much pair work each size really has.
void Run_Scattered(benchmark::State& state, bool moving) {
    const Bullet_Workload w = Scattered(int(state.range(0)));
    eng::Headless_Platform platform;
    eng::Engine engine(platform);
    eng::Physics_World& world = engine.Extension<eng::Physics_World>();
    std::vector<eng::Scene_Object*> objects;
    for (const Body& b : w.A) {
        eng::Scene_Object& o = engine.Create_Object("Body");
        o.Set_Position(b.Position);
        auto& s = o.Add_Component<eng::Sphere_Collider>();
        s.Radius = b.Radius;
        s.Is_Trigger = b.Trigger;
        objects.push_back(&o);
    }
    world.Step(0.02f);
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        if (moving) {
            const std::vector<Body>& pose = odd ? w.B : w.A;
            for (size_t i = 0; i < objects.size(); ++i) objects[i]->Set_Position(pose[i].Position);
        }
        world.Step(0.02f);
    }
    Report(state, objects.size());
    state.counters["contacts_per_collider"] = double(world.Contact_Count()) / double(objects.size());
}
void Physics_Scaling_Step_All_Moving(benchmark::State& state) { Run_Scattered(state, true); }
void Physics_Scaling_Step_Still(benchmark::State& state) { Run_Scattered(state, false); }
BENCHMARK(Physics_Scaling_Step_All_Moving)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(Physics_Scaling_Step_Still)->Arg(100)->Arg(1000)->Arg(10000);

#if NEON_HAVE_BULLET
// The same spheres in Bullet: triggers pair with everything, solids only with triggers (by filter
// groups, so Bullet's broadphase skips solid pairs too), and each step ends by counting the
// touching pairs, the least a trigger system on top of it needs.
struct Bullet_World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btSphereShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<size_t> moving;  // bodies whose two states differ

    explicit Bullet_World(const Bullet_Workload& w) {
        constexpr int kTriggers = 1, kSolids = 2;
        for (size_t i = 0; i < w.A.size(); ++i) {
            const Body& b = w.A[i];
            shapes.push_back(std::make_unique<btSphereShape>(b.Radius));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->getWorldTransform().setOrigin(btVector3(b.Position.x, b.Position.y, b.Position.z));
            if (b.Trigger)
                o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(o.get(), b.Trigger ? kTriggers : kSolids,
                                     b.Trigger ? (kTriggers | kSolids) : kTriggers);
            objects.push_back(std::move(o));
            if (w.A[i].Position != w.B[i].Position)
                moving.push_back(i);
        }
    }
    ~Bullet_World() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void Pose(const Bullet_Workload& w, bool odd) {
        for (size_t i : moving) {
            const Vec3& p = (odd ? w.B : w.A)[i].Position;
            objects[i]->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
        }
    }
    int Step() {
        world.performDiscreteCollisionDetection();
        int touching = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int c = 0; c < m->getNumContacts(); ++c)
                if (m->getContactPoint(c).getDistance() < 0) {
                    ++touching;
                    break;
                }
        }
        return touching;
    }
};

void Run_Bullet(benchmark::State& state, const Bullet_Workload& w) {
    Bullet_World bullet(w);
    bullet.Step();
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        bullet.Pose(w, odd);
        benchmark::DoNotOptimize(bullet.Step());
    }
    Report(state, w.A.size());
}
void Physics_Bullet_Level_Step_Still(benchmark::State& state) {
    Run_Bullet(state, Level().For_Bullet(Motion::Still));
}
void Physics_Bullet_Level_Step_Bending(benchmark::State& state) {
    Run_Bullet(state, Level().For_Bullet(Motion::Bending));
}
void Physics_Bullet_Level_Step_All_Moving(benchmark::State& state) {
    Run_Bullet(state, Level().For_Bullet(Motion::All));
}
void Physics_Bullet_Scaling_Step_All_Moving(benchmark::State& state) {
    Run_Bullet(state, Scattered(int(state.range(0))));
}
BENCHMARK(Physics_Bullet_Level_Step_Still);
BENCHMARK(Physics_Bullet_Level_Step_Bending);
BENCHMARK(Physics_Bullet_Level_Step_All_Moving);
BENCHMARK(Physics_Bullet_Scaling_Step_All_Moving)->Arg(100)->Arg(1000)->Arg(10000);
#endif

}  // namespace
