// Particle_System: a component that emits and simulates point particles (flat arrays) for a backend to draw.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform_Math.h"
#include "engine/services/Random.h"

namespace eng {

// Particles live in world space: they are emitted at the object's world position (within
// Shape_Radius), fly along the object's +z within a cone of Cone_Angle, fall with gravity scaled
// by Gravity_Modifier, and die after Lifetime seconds. The simulation is deterministic: it draws
// from its own generator, seeded when the system wakes (from Random_Seed, or else with one draw
// of the engine's Random), so the particles a frame emits never shift the game's chance; it
// advances on game time in the late phase, and only while the component is active and enabled
// (an inactive system keeps its particles frozen).
class Particle_System final : public Component {
    ENG_COMPONENT(Particle_System)
public:
    static constexpr float kGravity = 9.81f;  // units per second squared, along world -y

    bool Play_On_Awake = true;
    bool Looping = true;
    float Duration = 5.0f;         // seconds of emission per Play() when not looping
    bool Emission_Enabled = true;  // switches emission over time (not Burst) on and off
    float Emission_Rate = 10.0f;   // particles per second
    int Burst_On_Play = 0;         // particles emitted at once by each Play()
    Vec4 Start_Color{1.0f};        // RGBA 0..1; applies to particles emitted from now on
    float Start_Speed = 5.0f;      // units per second
    float Start_Size = 1.0f;
    float Lifetime = 5.0f;  // seconds
    int Max_Particles = 1000;
    float Gravity_Modifier = 0.0f;
    float Cone_Angle = 25.0f;   // degrees from the object's +z
    float Shape_Radius = 0.0f;  // emission points lie in a ball of this radius
    int Random_Seed = 0;        // 0: seeded from the engine's Random when the system wakes

    void Awake() override;

    // Starts emitting (with Burst_On_Play at once); restarts the duration if already playing.
    void Play();
    // Stops emitting; living particles play out.
    void Stop();
    // Removes every particle (emission state unchanged).
    void Clear();
    // Emitting: between Play() and Stop() or the end of a non-looping Duration.
    bool Is_Playing() const { return playing_; }
    // Playing or with particles still alive.
    bool Is_Alive() const { return playing_ || !ages_.empty(); }
    // Emits `count` particles now, regardless of Emission_Enabled and of playing (capped at Max_Particles).
    void Burst(int count);

    int Particle_Count() const { return static_cast<int>(ages_.size()); }
    // Per-particle state, index-aligned; valid until the next simulation step or emission.
    const std::vector<Vec3>& Positions() const { return positions_; }
    const std::vector<Vec3>& Velocities() const { return velocities_; }
    const std::vector<float>& Ages() const { return ages_; }
    const std::vector<Vec4>& Colors() const { return colors_; }
    const std::vector<float>& Sizes() const { return sizes_; }
    // Seconds since the last Play().
    float Play_Time() const { return static_cast<float>(play_time_); }

    // Ages, moves and expires particles, then emits (Effects_System calls it once per frame).
    void Advance(float game_delta);

private:
    void Emit_One();
    void Remove_At(size_t i);

    Random random_;
    bool playing_ = false;
    double play_time_ = 0;
    double emit_debt_ = 0;  // fractional particles owed by the emission rate
    std::vector<Vec3> positions_;
    std::vector<Vec3> velocities_;
    std::vector<float> ages_;
    std::vector<float> lifetimes_;
    std::vector<Vec4> colors_;
    std::vector<float> sizes_;
};

}  // namespace eng
