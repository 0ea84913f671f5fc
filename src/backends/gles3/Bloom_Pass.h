// Bloom_Pass: the glow view's halo: the emitted light, drawn small, blurred at two sizes and added over the
// picture. Supports: the emitted light drawn at a quarter size, blurred there and at an eighth, added back.
// Does not support: HDR targets (RGBA8 only), lens effects.
#pragma once

#include <GLES3/gl3.h>

#include "backends/gles3/GL_Program.h"
#include "backends/gles3/Render_Target.h"
#include "backends/gles3/Scene_Picture.h"
#include "engine/ui/Rect.h"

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
    // As Begin_Glow, for a scene that differs from the one the held halo was made from only
    // inside `area` (logical units): the target is cleared only around it, keeping the emitted
    // light drawn before elsewhere, and the scissor test is left on there; `drawn` is the part of
    // the logical screen to draw into again. False without a held halo of that size.
    bool Begin_Glow_Part(int width, int height, const Rect& area, Rect& drawn);
    // Blurs what was drawn since Begin_Glow (or again only as far around the part Begin_Glow_Part
    // drew as the blur spreads it: the rest of each step holds what it held, which is exact
    // there); `radius` is the halo width as a share of the height.
    void Blur(float radius);
    // Lays the halo times `strength` over the bound framebuffer's viewport: each channel keeps
    // the brighter of picture and halo, and the halo keeps its hue where it would clip.
    void Add_Halo(float strength);
    // The finished halo (valid after Blur), to add over the picture.
    GLuint Halo_Texture() const { return halo_.Texture(); }

    // How far, in pixels of a picture of `width` x `height`, the halo of `radius` spreads the
    // light of one pixel (x, y): no further than that from what glows is the halo exactly black,
    // and a change to the emitted light changes no halo pixel further away.
    static Vec2 Reach(int width, int height, float radius);

    // The scene and size the finished halo was made from; Begin_Glow forgets it.
    void Hold(const Picture_Stamp& stamp) { held_ = stamp; }
    const Picture_Stamp& Held() const { return held_; }

private:
    // A rectangle of texels of one target, edges from x0/y0 up to (not including) x1/y1.
    struct Texels {
        int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
        Texels Grown(int dx, int dy, const Render_Target& within) const;
    };
    // The size of the target the emitted light is drawn in, for a picture of `width` x `height`.
    static void Glow_Size(int width, int height, int& glow_width, int& glow_height);
    // The blur's tap spacing, in texels of that target, for a halo of `radius`.
    static float Spread(int glow_height, float radius);
    // Blurs `from` along x into `across`, that along y into `to`, each inside `part` grown by the
    // reach of its step (and `part` then grown by both); the whole targets without a part.
    void Blur_Level(Render_Target& from, Render_Target& across, Render_Target& to, float spread,
                    Texels* part);
    void Pass(GL_Program& program, GLuint source, Render_Target& target, const Texels* part);

    GL_Program downsample_, blur_, combine_, add_;
    // Each step of the chain writes a target of its own, so that what each holds from the frame
    // before is that step's own result: a blur of only part of the picture reads it around the part.
    Render_Target glow_, near_a_, near_b_, far_a_, far_b_, far_c_, far_d_, far_e_, halo_;
    bool has_part_ = false;
    Texels part_;  // of glow_, where Begin_Glow_Part cleared it
    Picture_Stamp held_;
    GLuint vao_ = 0;
    bool started_ = false, ready_ = false, failed_ = false;
    std::string problem_;
};

}  // namespace eng
