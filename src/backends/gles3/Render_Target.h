// Render_Target: an offscreen framebuffer with one or two RGBA8 colour textures and an optional depth
// buffer. Supports: resizing, binding for drawing or sampling. Does not support: multisampling, float
// formats.
#pragma once

#include <GLES3/gl3.h>

namespace eng {

class Render_Target {
public:
    Render_Target() = default;
    ~Render_Target() { Release(); }
    Render_Target(const Render_Target&) = delete;
    Render_Target& operator=(const Render_Target&) = delete;

    // (Re)creates the target when the size or layout changed; false if the driver rejects it.
    bool Ensure(int width, int height, int colour_count, bool depth);
    // Binds it for drawing with every colour output enabled and sets the viewport to its size.
    void Bind() const;
    GLuint Texture(int index = 0) const { return textures_[index]; }
    GLuint Framebuffer() const { return fbo_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Release();

    GLuint fbo_ = 0;
    GLuint textures_[2] = {0, 0};
    GLuint depth_ = 0;
    int width_ = 0, height_ = 0, colours_ = 0;
    bool has_depth_ = false;
};

}  // namespace eng
