// Scene_Picture: the drawn 3D scene kept in a texture, so that a frame in which none of it changed shows it
// again instead of drawing it again, and the settled part of the scene kept in a layer, so that a frame
// in which only the rest changed starts from a copy of it. Supports: drawing into both with depth,
// writing the picture into the window with the glow view's halo laid over it and the screen's black
// dimmers folded in, in the same pass.
// Drawing part of the picture again, over what it holds, under a scissor.
// Does not support: multisampling.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

#include "backends/gles3/GL_Program.h"
#include "backends/gles3/Render_Target.h"
#include "engine/platform/Letterbox.h"

namespace eng {

// Which scene a kept picture shows and at what size: the renderer numbers the scenes it sees,
// starting a new number whenever anything drawn changes.
struct Picture_Stamp {
    uint64_t Scene = 0;  // 0: nothing held
    int Width = 0, Height = 0;
    float Radius = 0.0f;  // the halo's width (the glow view's); 0 without a halo
    bool operator==(const Picture_Stamp&) const = default;
};

class Scene_Picture {
public:
    Scene_Picture() = default;
    ~Scene_Picture();
    Scene_Picture(const Scene_Picture&) = delete;
    Scene_Picture& operator=(const Scene_Picture&) = delete;

    // Starts compiling the programs that show the picture; Finish_Programs waits for them, false
    // with Problem() on a driver error.
    void Init();
    bool Finish_Programs() { return GL_Program::Finish_All({&copy_, &copy_halo_}, problem_); }
    const std::string& Problem() const { return problem_; }

    // Binds the layer, `width` x `height` pixels, for drawing, cleared to `background` (RGBA) with
    // a fresh depth buffer; it then holds nothing until Hold_Layer. False if the driver refuses.
    bool Begin_Layer(int width, int height, const float* background);
    void Hold_Layer(const Picture_Stamp& stamp) { layer_held_ = stamp; }
    const Picture_Stamp& Layer_Held() const { return layer_held_; }

    // Binds the picture, `width` x `height` pixels, for drawing: a copy of the layer, colour and
    // depth (`from_layer`, which must then hold a layer of that size), or cleared to `background`
    // with a fresh depth buffer. It then holds nothing until Hold. False if the driver refuses.
    bool Begin(int width, int height, const float* background, bool from_layer = false);
    // Binds the picture for drawing again inside `part` only (its pixels; the scissor test is left
    // on for that rect): there a copy of the layer (`from_layer`) or `background` with a fresh
    // depth, elsewhere what it holds. It then holds nothing until Hold. False without a picture.
    bool Begin_Part(const Pixel_Rect& part, const float* background, bool from_layer);
    // What was drawn since Begin shows the scene `stamp` names.
    void Hold(const Picture_Stamp& stamp) { held_ = stamp; }
    const Picture_Stamp& Held() const { return held_; }

    // The glow view's halo to lay over the picture: a texture over the picture's whole area (0 for
    // none), its strength, and the part of the picture, in its pixels, the halo can brighten.
    struct Halo {
        GLuint Texture = 0;
        float Strength = 0.0f;
        Pixel_Rect Where;
    };
    // Writes the picture into the bound framebuffer's viewport, which has the picture's size,
    // with `halo` laid over it (each channel keeps the brighter of the two, and the halo keeps its
    // hue where it would clip), all times `keep` (1: as drawn; the share black dimmers leave).
    // The halo's program runs only inside its rect: a software rasterizer pays for every pixel.
    void Show(const Halo& halo, float keep);

private:
    GL_Program copy_, copy_halo_;
    Render_Target target_, layer_;
    Picture_Stamp held_, layer_held_;
    GLuint vao_ = 0;
    std::string problem_;
};

}  // namespace eng
