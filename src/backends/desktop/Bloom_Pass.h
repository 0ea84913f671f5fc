// Bloom_Pass: spreads the emissive light of the scene into a halo at quarter and eighth resolution.
#pragma once

#include <GLES3/gl3.h>

#include "backends/desktop/GL_Program.h"
#include "backends/desktop/Render_Target.h"

namespace eng {

class Bloom_Pass {
public:
    bool Init();
    const std::string& Problem() const { return problem_; }

    // Blurs `glow_texture` (of the given size); `radius` is the halo width as a share of the
    // height. Afterwards Near() and Far() hold the two blur levels. Leaves framebuffer 0 unbound.
    void Run(GLuint glow_texture, int width, int height, float radius);
    GLuint Near() const { return near_a_.Texture(); }
    GLuint Far() const { return far_a_.Texture(); }

private:
    void Blur(Render_Target& a, Render_Target& b, float spread);
    void Pass(GL_Program& program, GLuint source, Render_Target& target);

    GL_Program downsample_, blur_;
    Render_Target near_a_, near_b_, far_a_, far_b_;
    GLuint vao_ = 0;
    std::string problem_;
};

}  // namespace eng
