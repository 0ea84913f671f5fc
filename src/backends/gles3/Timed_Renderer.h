// Timed_Renderer: the GL renderer with a stopwatch around it, so a presenter can tell its drawing time
// from the game's. Supports: summed wall-clock seconds of Render calls. Does not support: GPU timing
// (the drawing may still run on after Render returns; Pass_Timer waits for it when measuring).
#pragma once

#include "engine/platform/Platform.h"

namespace eng {

class GL_Renderer;

class Timed_Renderer final : public Renderer {
public:
    explicit Timed_Renderer(GL_Renderer& inner) : inner_(inner) {}
    void Render(Engine& engine) override;
    // Seconds spent in Render since the presenter last set this to 0.
    double Seconds = 0;
    // Seconds on a steady clock, for the presenters' own frame timing.
    static double Now();

private:
    GL_Renderer& inner_;
};

}  // namespace eng
