/*
 * Passes each Render on to the wrapped renderer and adds the steady-clock time it took to a
 * running total.
 */
#include "backends/gles3/Timed_Renderer.h"

#include <chrono>

#include "backends/gles3/GL_Renderer.h"

namespace eng {

double Timed_Renderer::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Timed_Renderer::Render(Engine& engine) {
    const double start = Now();
    inner_.Render(engine);
    Seconds += Now() - start;
}

}  // namespace eng
