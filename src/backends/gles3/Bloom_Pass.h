// Bloom_Pass: the glow view's halo: the emitted light, drawn small, blurred at two sizes and added over the
// picture. Supports: the emitted light drawn at a quarter size, blurred there and at an eighth, added back.
// Does not support: HDR targets (RGBA8 only), lens effects.
#pragma once

#include <GLES3/gl3.h>

#include "backends/gles3/GL_Program.h"
#include "backends/gles3/Render_Target.h"
#include "backends/gles3/Scene_Picture.h"

namespace eng {

// The emitted light is drawn at a quarter of the picture's size (a software rasterizer pays for
// every pixel), blurred there and at an eighth, and stretched back over the picture.
class Bloom_Pass {
public:
    Bloom_Pass() = default;
    ~Bloom_Pass();
    Bloom_Pass(const Bloom_Pass&) = delete;
    Bloom_Pass& operator=(const Bloom_Pass&) = delete;

    // Needs the GL context; compiles nothing (the glow's programs are made when first needed, or
    // earlier through Start_Programs).
    void Init();
    const std::string& Problem() const { return problem_; }
    // Hands the programs to the driver (once), to be compiled while other frames are drawn.
    void Start_Programs();
    // Whether the programs are built: starts them if need be, then waits for them unless the
    // driver compiles in the background and is still at it. False for now in that case, and for
    // good (with Problem()) when a program failed.
    bool Ready();
    bool Failed() const { return failed_; }

    // Binds the small target for the emitted light of a picture of `width` x `height`, cleared to
    // black with a fresh depth buffer. False if the driver refuses the target.
    bool Begin_Glow(int width, int height);
    // Blurs what was drawn since Begin_Glow; `radius` is the halo width as a share of the height.
    void Blur(float radius);
    // Lays the halo times `strength` over the bound framebuffer's viewport: each channel keeps
    // the brighter of picture and halo, and the halo keeps its hue where it would clip.
    void Add_Halo(float strength);
    // The finished halo (valid after Blur), to add over the picture.
    GLuint Halo_Texture() const { return halo_.Texture(); }

    // The scene and size the finished halo was made from; Begin_Glow forgets it.
    void Hold(const Picture_Stamp& stamp) { held_ = stamp; }
    const Picture_Stamp& Held() const { return held_; }

private:
    void Blur_Level(Render_Target& a, Render_Target& b, float spread);
    void Pass(GL_Program& program, GLuint source, Render_Target& target);

    GL_Program downsample_, blur_, combine_, add_;
    Render_Target glow_, near_b_, far_a_, far_b_, halo_;
    Picture_Stamp held_;
    GLuint vao_ = 0;
    bool started_ = false, ready_ = false, failed_ = false;
    std::string problem_;
};

}  // namespace eng
