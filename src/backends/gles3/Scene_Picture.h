// Scene_Picture: the drawn 3D scene (with the glow view's halo) kept in a texture, so that a frame in which
// none of it changed shows it again instead of drawing it again. Supports: drawing into it with depth,
// writing it into the window.
// Does not support: redrawing part of it, multisampling.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

#include "backends/gles3/GL_Program.h"
#include "backends/gles3/Render_Target.h"

namespace eng {

// Which scene a kept picture shows and at what size: the renderer numbers the scenes it sees,
// starting a new number whenever anything drawn changes.
struct Picture_Stamp {
    uint64_t Scene = 0;  // 0: nothing held
    int Width = 0, Height = 0;
    float Radius = 0.0f;    // the halo's width (the glow view's); 0 without a halo
    float Strength = 0.0f;  // how strongly the halo was added to a picture; 0 without one
    bool operator==(const Picture_Stamp&) const = default;
};

class Scene_Picture {
public:
    Scene_Picture() = default;
    ~Scene_Picture();
    Scene_Picture(const Scene_Picture&) = delete;
    Scene_Picture& operator=(const Scene_Picture&) = delete;

    // Compiles the program that shows the picture; false with Problem() on a driver error.
    bool Init();
    const std::string& Problem() const { return problem_; }

    // Binds the picture, `width` x `height` pixels, for drawing, cleared to `background` (RGBA)
    // with a fresh depth buffer; it then holds nothing until Hold. False if the driver refuses.
    bool Begin(int width, int height, const float* background);
    // What was drawn since Begin shows the scene `stamp` names.
    void Hold(const Picture_Stamp& stamp) { held_ = stamp; }
    const Picture_Stamp& Held() const { return held_; }

    // Writes the picture into the bound framebuffer's viewport, which has the picture's size and
    // its corner at pixel (x, y).
    void Show(int x, int y);

private:
    GL_Program copy_;
    Render_Target target_;
    Picture_Stamp held_;
    GLuint vao_ = 0;
    std::string problem_;
};

}  // namespace eng
