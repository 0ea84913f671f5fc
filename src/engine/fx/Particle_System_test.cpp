#include "engine/fx/Particle_System.h"

#include <gtest/gtest.h>

#include "engine/fx/Effects_Fixture.h"

namespace eng {
namespace {

struct Particle_Fixture : Effects_Fixture {
    Particle_System& Make(float rate, float lifetime) {
        auto& p = engine.Create_Object("Sparks").Add_Component<Particle_System>();
        p.Emission_Rate = rate;
        p.Lifetime = lifetime;
        return p;
    }
};

TEST_F(Particle_Fixture, EmitsAtItsRateAndExpiresAfterLifetime) {
    Particle_System& p = Make(30, 0.5f);
    ASSERT_TRUE(p.Is_Playing());  // plays on awake by default
    Ticks(30);                    // 0.5 s at half a particle per frame
    EXPECT_EQ(p.Particle_Count(), 15);
    Ticks(30);
    EXPECT_EQ(p.Particle_Count(), 15);  // steady: as many expire as are born
    for (float age : p.Ages()) EXPECT_LT(age, 0.5f);

    p.Stop();
    EXPECT_FALSE(p.Is_Playing());
    EXPECT_TRUE(p.Is_Alive());
    Ticks(29);
    EXPECT_GT(p.Particle_Count(), 0);
    Tick();
    EXPECT_EQ(p.Particle_Count(), 0);
    EXPECT_FALSE(p.Is_Alive());
}

TEST_F(Particle_Fixture, BurstsDurationSwitchAndCap) {
    Particle_System& p = Make(60, 10);
    p.Looping = false;
    p.Duration = 0.5f;
    p.Burst_On_Play = 5;
    p.Play();
    EXPECT_EQ(p.Particle_Count(), 5);
    Ticks(40);
    EXPECT_EQ(p.Particle_Count(), 35);  // 5 + 0.5 s x 60 per second, then emission ends
    EXPECT_FALSE(p.Is_Playing());

    p.Clear();
    p.Looping = true;
    p.Burst_On_Play = 0;
    p.Emission_Enabled = false;
    p.Play();
    Ticks(30);
    EXPECT_EQ(p.Particle_Count(), 0);  // the switch stops emission over time...
    p.Burst(3);
    EXPECT_EQ(p.Particle_Count(), 3);  // ...but not explicit bursts

    p.Max_Particles = 10;
    p.Burst(100);
    EXPECT_EQ(p.Particle_Count(), 10);
    p.Emission_Enabled = true;
    Ticks(30);
    EXPECT_EQ(p.Particle_Count(), 10);
}

TEST_F(Particle_Fixture, ParticlesFlyAlongTheObjectsForwardAndFall) {
    Particle_System& p = Make(0, 10);
    p.Cone_Angle = 0;
    p.Start_Speed = 2;
    p.Gravity_Modifier = 1;
    p.Start_Color = Vec4(1, 0, 0, 1);
    p.Object().Set_Local_Position(Vec3(1, 2, 3));
    p.Object().Set_Local_Euler_Angles(Vec3(0, 90, 0));  // +z turns to +x
    p.Burst(1);
    ASSERT_EQ(p.Particle_Count(), 1);
    EXPECT_NEAR(glm::distance(p.Positions()[0], Vec3(1, 2, 3)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(p.Velocities()[0], Vec3(2, 0, 0)), 0, 1e-5);
    EXPECT_EQ(p.Colors()[0], Vec4(1, 0, 0, 1));
    Ticks(60);
    EXPECT_NEAR(p.Velocities()[0].y, -Particle_System::kGravity, 1e-3);
    EXPECT_NEAR(p.Positions()[0].x, 3, 1e-3);
    EXPECT_LT(p.Positions()[0].y, 2 - 4.8f);  // about half g t^2 below the start

    // Frozen while its object is inactive.
    p.Object().Set_Active(false);
    const Vec3 held = p.Positions()[0];
    Ticks(10);
    EXPECT_EQ(p.Positions()[0], held);
}

// Runs a small emitter for a second on a fresh engine and returns a fold of its state.
double Simulate(uint64_t seed) {
    Headless_Platform platform;
    Engine engine(platform, Engine_Config{"content", seed});
    auto& p = engine.Create_Object("Fountain").Add_Component<Particle_System>();
    p.Emission_Rate = 50;
    p.Lifetime = 0.7f;
    p.Cone_Angle = 40;
    p.Shape_Radius = 0.3f;
    p.Gravity_Modifier = 0.5f;
    double fold = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Tick(1.0f / 60);
        for (size_t k = 0; k < p.Positions().size(); ++k)
            fold = fold * 1.0000001 + p.Positions()[k].x + 3 * p.Positions()[k].y + 7 * p.Velocities()[k].z;
    }
    return fold + p.Particle_Count();
}

TEST(Particle_Determinism, SameSeedSameParticles) {
    EXPECT_EQ(Simulate(7), Simulate(7));
    EXPECT_NE(Simulate(7), Simulate(8));
}

// Cosmetic effects must not move the game's chance: however many particles fly, the engine's
// generator gives the same next number.
TEST(Particle_Determinism, EmissionLeavesTheGamesRandomAlone) {
    float next[2];
    for (int emit = 0; emit < 2; ++emit) {
        Headless_Platform platform;
        Engine engine(platform, Engine_Config{"content", 3});
        auto& p = engine.Create_Object("Confetti").Add_Component<Particle_System>();
        p.Emission_Rate = 500;
        p.Emission_Enabled = emit == 1;
        p.Shape_Radius = 1;
        for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60);
        EXPECT_EQ(p.Particle_Count() > 0, emit == 1);
        next[emit] = engine.Get_Random().Value();
    }
    EXPECT_EQ(next[0], next[1]);
}

}  // namespace
}  // namespace eng
