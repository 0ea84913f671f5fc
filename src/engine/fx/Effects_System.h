// Effects_System: the one frame system of the effects; advances tweens, animators, particles and audio.
#pragma once

#include <vector>

#include "engine/fx/Audio_System.h"
#include "engine/fx/Tween_System.h"
#include "engine/scene/Engine.h"

namespace eng {

class Animator;
class Particle_System;

// Made on first use and owned by the engine; registers itself as a frame system, so it runs in
// the late phase after Late_Update. Components add themselves when they wake and drop out when
// destroyed (the lists hold weak references).
class Effects_System final : public Engine::Extension_Base, public Frame_System {
public:
    explicit Effects_System(Engine& engine);
    static Effects_System& Of(Engine& engine) { return engine.Extension<Effects_System>(); }

    // One frame: tweens, then animators, then particle systems, then audio players.
    void Advance(float game_delta) override;

    Tween_System& Tweens() { return tweens_; }
    Audio_System& Audio() { return audio_; }

    void Add(Animator& animator);
    void Add(Particle_System& particles);
    // Live, woken components, in wake order (for renderers and inspectors).
    std::vector<Animator*> Animators() const;
    std::vector<Particle_System*> Particle_Systems() const;

private:
    Tween_System tweens_;
    Audio_System audio_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Particle_System>> particles_;
};

}  // namespace eng
