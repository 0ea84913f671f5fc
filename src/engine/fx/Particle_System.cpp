/*
 * Emits particles and simulates them in parallel arrays where one index means one particle in all
 * of them. Play() and Stop() only switch emission; Advance() first ages and moves the living
 * particles, then turns elapsed time into a number of new ones. Timed emission and explicit bursts
 * both go through Burst(), which enforces the cap. Any code that adds or removes a particle must
 * touch all six arrays.
 */
#include "engine/fx/Particle_System.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/Effects_System.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"

namespace eng {

void Particle_System::Describe(Field_List<Particle_System>& f) {
    f("Play_On_Awake", &Particle_System::Play_On_Awake);
    f("Looping", &Particle_System::Looping);
    f("Duration", &Particle_System::Duration);
    f("Emission_Enabled", &Particle_System::Emission_Enabled);
    f("Emission_Rate", &Particle_System::Emission_Rate);
    f("Burst_On_Play", &Particle_System::Burst_On_Play);
    f("Start_Color", &Particle_System::Start_Color);
    f("Start_Speed", &Particle_System::Start_Speed);
    f("Start_Size", &Particle_System::Start_Size);
    f("Lifetime", &Particle_System::Lifetime);
    f("Max_Particles", &Particle_System::Max_Particles);
    f("Gravity_Modifier", &Particle_System::Gravity_Modifier);
    f("Cone_Angle", &Particle_System::Cone_Angle);
    f("Shape_Radius", &Particle_System::Shape_Radius);
    f("Random_Seed", &Particle_System::Random_Seed);
    f.Operation("Play", &Particle_System::Play);
    f.Operation("Stop", &Particle_System::Stop);
    f.Operation("Clear", &Particle_System::Clear);
}
ENG_REGISTER_COMPONENT(Particle_System);

void Particle_System::Awake() {
    Effects_System::Of(Get_Engine()).Add(*this);
    // The step through uint32_t keeps a negative seed from being sign-extended: -1 becomes
    // 4294967295. Seeding must come before Play(), whose burst already draws from random_.
    random_.Seed(Random_Seed != 0 ? static_cast<uint64_t>(static_cast<uint32_t>(Random_Seed))
                                  : static_cast<uint64_t>(Get_Engine().Get_Random().Range(1, 1 << 30)));
    if (Play_On_Awake)
        Play();
}

void Particle_System::Play() {
    playing_ = true;
    play_time_ = 0;
    emit_debt_ = 0;
    if (Burst_On_Play > 0)
        Burst(Burst_On_Play);
}

// Dropping the debt means a fraction of a particle owed now is not paid out after a later Play().
void Particle_System::Stop() {
    playing_ = false;
    emit_debt_ = 0;
}

void Particle_System::Clear() {
    positions_.clear();
    velocities_.clear();
    ages_.clear();
    lifetimes_.clear();
    colors_.clear();
    sizes_.clear();
}

void Particle_System::Burst(int count) {
    // Room is measured once, before emitting: with a cap of 10 and 3 alive, Burst(100) adds 7. A
    // negative count or a cap below the current number adds none.
    const int room = std::max(0, Max_Particles - Particle_Count());
    for (int i = 0; i < std::min(count, room); ++i) Emit_One();
}

void Particle_System::Emit_One() {
    Random& random = random_;
    // A direction in the cone around +z, uniform over the cap of the unit sphere.
    const float max_angle = glm::radians(std::clamp(Cone_Angle, 0.0f, 180.0f));
    // Drawing the cosine evenly, not the angle, avoids crowding at the axis. For a 90 degree cone
    // a draw of 0.5 gives cosine 0.5, which is 60 degrees off the axis; a cone of 0 always gives
    // +z.
    const float cos_theta = 1.0f - random.Value() * (1.0f - std::cos(max_angle));
    // Rounding could push the difference just below zero, and the square root would then be NaN.
    const float sin_theta = std::sqrt(std::max(0.0f, 1.0f - cos_theta * cos_theta));
    const float phi = random.Value() * 6.2831853f;
    const Vec3 local_dir(sin_theta * std::cos(phi), sin_theta * std::sin(phi), cos_theta);
    Vec3 offset(0.0f);
    if (Shape_Radius > 0) {
        // Rejection keeps the points uniform in the ball; it ends after a few draws on average.
        do {
            offset = Vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        } while (glm::dot(offset, offset) > 1.0f);
        offset *= Shape_Radius;
    }
    const Scene_Object& o = Object();
    positions_.push_back(o.Position() + o.Transform_Direction(offset));
    velocities_.push_back(o.Transform_Direction(local_dir) * Start_Speed);
    ages_.push_back(0.0f);
    lifetimes_.push_back(Lifetime);
    colors_.push_back(Start_Color);
    sizes_.push_back(Start_Size);
}

void Particle_System::Remove_At(size_t i) {
    // Swap with the last: order within the arrays carries no meaning, removal stays O(1).
    const size_t last = ages_.size() - 1;
    positions_[i] = positions_[last];
    velocities_[i] = velocities_[last];
    ages_[i] = ages_[last];
    lifetimes_[i] = lifetimes_[last];
    colors_[i] = colors_[last];
    sizes_[i] = sizes_[last];
    positions_.pop_back();
    velocities_.pop_back();
    ages_.pop_back();
    lifetimes_.pop_back();
    colors_.pop_back();
    sizes_.pop_back();
}

void Particle_System::Advance(float dt) {
    const Vec3 gravity(0.0f, -kGravity * Gravity_Modifier, 0.0f);
    for (size_t i = 0; i < ages_.size();) {
        ages_[i] += dt;
        // The tolerance absorbs float error in the summed ages; without it a particle could live
        // one frame too long.
        if (ages_[i] >= lifetimes_[i] - 1e-5f) {
            Remove_At(i);  // the last one moved into i: look at i again
            continue;
        }
        // Velocity changes before position, so a fall runs slightly ahead of g t^2 / 2: at 60
        // steps per second, about 4.99 units after one second instead of 4.905.
        velocities_[i] += gravity * dt;
        positions_[i] += velocities_[i] * dt;
        ++i;
    }
    // Living particles have moved by now, so they play out after a stop, and those emitted below
    // start at age 0 and first move next frame.
    if (!playing_)
        return;
    double emitting = dt;
    play_time_ += dt;
    if (!Looping && play_time_ >= Duration - 1e-5) {
        // Only the part of this frame inside the duration emits; float deltas overshoot by a hair.
        const double over = play_time_ - Duration;
        // With Duration 0.5 and steps of 0.2, the third frame reaches 0.6, so over is 0.1 and only
        // the remaining 0.1 s emits.
        if (over > 1e-5)
            emitting = std::max(0.0, dt - over);
        playing_ = false;
    }
    // Checked after the clock, so a non-looping duration runs out even with emission off. No debt
    // builds up meanwhile, so switching it on releases no backlog.
    if (!Emission_Enabled || Emission_Rate <= 0)
        return;
    // At 30 per second and 1/60 s each frame adds 0.5, so a particle is due every second frame.
    // The small tolerance below keeps a sum just short of a whole number from slipping a frame.
    emit_debt_ += static_cast<double>(Emission_Rate) * emitting;
    const int due = static_cast<int>(std::floor(emit_debt_ + 1e-5));
    // That tolerance can round up and leave a tiny negative rest, hence the floor at zero. The
    // debt is paid before the cap applies, so particles refused for lack of room are not made up
    // later.
    emit_debt_ = std::max(0.0, emit_debt_ - due);
    Burst(due);
}

}  // namespace eng
