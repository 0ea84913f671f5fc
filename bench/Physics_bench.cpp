// Physics step costs: a level's worth of volumes, scaling with the collider count, and the same
// overlap work through Bullet's btCollisionWorld (when Bullet is installed) for comparison.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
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

// One volume of a workload: where it sits (and where it moves to on odd steps), its size, its kind.
struct Body {
    Vec3 Position;
    Vec3 Moved;
    float Radius;
    bool Trigger;
};

// The volumes of one level: three tubes of ten bones (solid, bone length 0.5), their three guides
// of ten trigger bones lying on them, and three tool zones (heater, painter, plug) near the tubes.
std::vector<Body> Level_Bodies() {
    std::vector<Body> out;
    constexpr float kBone = 0.5f;
    for (int tube = 0; tube < 3; ++tube)
        for (int guide = 0; guide < 2; ++guide)
            for (int bone = 0; bone < 10; ++bone) {
                // Bent guides: each bone turns a little further, so tube and guide part ways.
                const float bend = guide ? 0.08f * float(bone) : 0.0f;
                const Vec3 p(float(tube) * 3 + std::sin(bend) * float(bone) * kBone,
                             (float(bone) + 0.5f) * kBone * std::cos(bend), 0);
                out.push_back({p, p + Vec3(0.01f, 0, 0), kBone / 2, guide == 1});
            }
    const Vec3 tools[3] = {{0.2f, 1.5f, 0}, {3.5f, 3.0f, 0}, {7.0f, 6.0f, 0}};
    for (const Vec3& t : tools) out.push_back({t, t + Vec3(0.3f, 0.2f, 0), 1.5f, true});
    return out;
}

// `count` volumes at a constant density (about one per unit cube), radii 0.2 .. 0.5, a third of
// them triggers, each moving 0.1 on odd steps.
std::vector<Body> Scattered_Bodies(int count) {
    std::mt19937 rng(42);
    const float side = std::cbrt(float(count));
    std::uniform_real_distribution<float> pos(0, side), radius(0.2f, 0.5f), unit(0, 1);
    std::vector<Body> out;
    for (int i = 0; i < count; ++i) {
        const Vec3 p(pos(rng), pos(rng), pos(rng));
        out.push_back({p, p + Vec3(0.1f, -0.05f, 0.05f), radius(rng), unit(rng) < 1.0f / 3});
    }
    return out;
}

struct Our_World {
    eng::Headless_Platform platform;
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>(platform);
    eng::Physics_World& world = engine->Extension<eng::Physics_World>();
    std::vector<eng::Scene_Object*> objects;

    explicit Our_World(const std::vector<Body>& bodies) {
        for (const Body& b : bodies) {
            eng::Scene_Object& o = engine->Create_Object("body");
            o.Set_Position(b.Position);
            if (b.Trigger) o.Add_Component<eng::Rigid_Body>().Is_Kinematic = true;
            auto& s = o.Add_Component<eng::Sphere_Collider>();
            s.Radius = b.Radius;
            s.Is_Trigger = b.Trigger;
            objects.push_back(&o);
        }
    }
    void Move(const std::vector<Body>& bodies, bool odd) {
        for (size_t i = 0; i < bodies.size(); ++i) objects[i]->Set_Position(odd ? bodies[i].Moved : bodies[i].Position);
    }
};

void Report(benchmark::State& state, size_t colliders) {
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(colliders));
    state.counters["per_collider"] = benchmark::Counter(double(state.iterations()) * double(colliders),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A level standing still: what most steps cost while the player looks or drags the camera.
void Physics_Level_Step_Static(benchmark::State& state) {
    const std::vector<Body> bodies = Level_Bodies();
    Our_World w(bodies);
    w.world.Step(0.02f);
    for (auto _ : state) w.world.Step(0.02f);
    Report(state, bodies.size());
}
BENCHMARK(Physics_Level_Step_Static);

// Every volume moves every step (the worst case: a whole tube swinging plus every tool).
void Physics_Level_Step_Moving(benchmark::State& state) {
    const std::vector<Body> bodies = Level_Bodies();
    Our_World w(bodies);
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        w.Move(bodies, odd);
        w.world.Step(0.02f);
    }
    Report(state, bodies.size());
}
BENCHMARK(Physics_Level_Step_Moving);

void Physics_Scaling_Step_Moving(benchmark::State& state) {
    const std::vector<Body> bodies = Scattered_Bodies(int(state.range(0)));
    Our_World w(bodies);
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        w.Move(bodies, odd);
        w.world.Step(0.02f);
    }
    Report(state, bodies.size());
}
BENCHMARK(Physics_Scaling_Step_Moving)->Arg(100)->Arg(1000)->Arg(10000);

#if NEON_HAVE_BULLET
// The same workloads in Bullet: triggers pair with everything, solids only with triggers (by
// filter groups, so Bullet's broadphase also skips solid pairs), and each step ends by counting
// the touching pairs, the least a trigger system on top of it needs.
struct Bullet_World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btSphereShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit Bullet_World(const std::vector<Body>& bodies) {
        constexpr int kTriggers = 1, kSolids = 2;
        for (const Body& b : bodies) {
            shapes.push_back(std::make_unique<btSphereShape>(b.Radius));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->getWorldTransform().setOrigin(btVector3(b.Position.x, b.Position.y, b.Position.z));
            if (b.Trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(o.get(), b.Trigger ? kTriggers : kSolids,
                                     b.Trigger ? (kTriggers | kSolids) : kTriggers);
            objects.push_back(std::move(o));
        }
    }
    ~Bullet_World() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void Move(const std::vector<Body>& bodies, bool odd) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            const Vec3& p = odd ? bodies[i].Moved : bodies[i].Position;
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

void Physics_Bullet_Level_Step_Static(benchmark::State& state) {
    const std::vector<Body> bodies = Level_Bodies();
    Bullet_World w(bodies);
    w.Step();
    for (auto _ : state) benchmark::DoNotOptimize(w.Step());
    Report(state, bodies.size());
}
BENCHMARK(Physics_Bullet_Level_Step_Static);

void Physics_Bullet_Level_Step_Moving(benchmark::State& state) {
    const std::vector<Body> bodies = Level_Bodies();
    Bullet_World w(bodies);
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        w.Move(bodies, odd);
        benchmark::DoNotOptimize(w.Step());
    }
    Report(state, bodies.size());
}
BENCHMARK(Physics_Bullet_Level_Step_Moving);

void Physics_Bullet_Scaling_Step_Moving(benchmark::State& state) {
    const std::vector<Body> bodies = Scattered_Bodies(int(state.range(0)));
    Bullet_World w(bodies);
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        w.Move(bodies, odd);
        benchmark::DoNotOptimize(w.Step());
    }
    Report(state, bodies.size());
}
BENCHMARK(Physics_Bullet_Scaling_Step_Moving)->Arg(100)->Arg(1000)->Arg(10000);
#endif

}  // namespace
