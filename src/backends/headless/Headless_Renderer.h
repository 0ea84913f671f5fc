// Headless_Renderer: the renderer of the headless backend. Supports: counting presented frames and the
// active scene objects each frame (what a screen would show). Does not support: pixels.
#pragma once

#include <cstdint>

#include "engine/platform/Platform.h"

namespace eng {

class Headless_Renderer final : public Renderer {
public:
    void Render(Engine& engine) override;
    uint64_t Frames() const { return frames_; }
    // Objects active in the hierarchy in the last presented frame, over all scenes.
    size_t Visible_Objects() const { return visible_; }

private:
    uint64_t frames_ = 0;
    size_t visible_ = 0;
};

}  // namespace eng
