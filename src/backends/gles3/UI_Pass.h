// UI_Pass: draws the canvases' pictures and text labels over the scene, in their draw order, in one buffer.
// Supports: sprites with fill and nine-slice, SDF text that scales with its widget, rotated widgets
// (turned about their pivots), group alpha, scroll-view clipping. Does not support: masks other
// than rectangles, rich text.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "backends/gles3/Font_Atlas.h"
#include "backends/gles3/GL_Program.h"
#include "backends/gles3/Sprite_Atlas.h"
#include "backends/gles3/Text_Layout.h"
#include "engine/platform/Letterbox.h"
#include "engine/render/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Widget.h"

namespace eng {

class Engine;
class Engine_Log;
class Picture;
class Sprite_Library;
class Text_Label;
class Widget;

class UI_Pass {
public:
    UI_Pass() = default;
    ~UI_Pass();
    UI_Pass(const UI_Pass&) = delete;
    UI_Pass& operator=(const UI_Pass&) = delete;

    // Takes in the content's sprites (content/sprites); needs no GL context. Sprite files that
    // cannot be used are logged and skipped.
    void Load_Sprites(const std::filesystem::path& sprite_dir, Engine_Log& log);
    // Uploads the atlases and starts compiling the programs; Finish_Programs waits for them,
    // false with Problem() on a driver error.
    void Init(const Font_Atlas& font);
    bool Finish_Programs() {
        return GL_Program::Finish_All({&sprite_program_, &text_program_, &flat_program_}, problem_);
    }
    const std::string& Problem() const { return problem_; }

    // Queues every visible widget of the engine's canvases, back to front.
    void Queue_Widgets(Engine& engine);
    // Queues a flat or sprite rect and a text on top of the widgets (the backend's own overlays).
    void Queue_Rect(const Rect& rect, const Color& color, const std::string& sprite = "");
    void Queue_Text(const std::string& text, const Rect& rect, float size, const Color& color);
    // Takes the queued black rects that cover the whole screen out of the queue and returns the
    // share of the picture under the widgets they leave (1 for none), which whoever draws that
    // picture multiplies it by. Widgets queued below such a dimmer are dimmed with it here, so the
    // screen looks as if it had been drawn, and a full-screen blended pass is saved.
    float Fold_Screen_Dimmers();
    // Draws everything queued into the bound framebuffer, whose viewport shows the logical
    // screen; `viewport` is that rect in framebuffer pixels (for clipping). With `only` (in
    // framebuffer pixels), nothing outside it is drawn. Clears the queue.
    void Draw(int viewport_x, int viewport_y, int viewport_w, int viewport_h,
              const Pixel_Rect* only = nullptr);

    // Quads queued since the last Draw (for tests).
    size_t Queued_Quads() const { return vertices_.size() / 4; }
    // Where what is queued would draw other pixels than the last Draw drew, in logical units
    // (empty, Min above Max, where it would draw the same). False when the two cannot be compared
    // quad for quad: other batches, another number of quads, a sprite newly painted.
    bool Changed_Area(Rect& area) const;
    // Forgets the queue without drawing it.
    void Discard_Queue();

private:
    struct Vertex {
        Vec2 Position;
        Vec2 Uv;
        Color32 Tint;
        float Kind;  // 0 sprite, 1 text, 2 flat colour
    };
    struct Batch {
        size_t First_Quad = 0, Quad_Count = 0;
        bool Clipped = false;
        Rect Clip;
    };

    // Takes the library's new sprites into the atlas (painted when first drawn).
    void Take_New_Sprites(const Sprite_Library& library, Engine_Log& log);
    // Sends the rows of the atlas that sprites were painted into since the last frame.
    void Upload_Painted_Sprites();
    void Queue_Picture(const Picture& p, float alpha, Engine& engine);
    void Queue_Label(const Text_Label& l, float alpha);
    // One quad from `min` to `max` with the UVs of its bottom-left and top-right corners, cut to
    // `keep` (UVs follow the cut), then turned by the current widget's turn.
    void Quad(Vec2 min, Vec2 max, Vec2 uv_bl, Vec2 uv_tr, Color32 tint, float kind,
              const Rect* keep = nullptr);
    void Set_Clip(const Rect* clip);
    // Whether quad `q` is a black flat rect over the whole screen, upright.
    bool Is_Screen_Dimmer(size_t q) const;
    // The queue becomes what was last drawn; the queue is emptied.
    void Keep_As_Drawn();

    GL_Program sprite_program_;
    GL_Program text_program_;
    GL_Program flat_program_;
    const Font_Atlas* font_ = nullptr;
    Sprite_Atlas sprites_;
    uint64_t sprites_version_ = 0;  // of the Sprite_Library last taken in
    GLuint sprite_texture_ = 0, font_texture_ = 0;
    std::vector<uint8_t> level_pixels_;  // one mipmap level of a sprite's cell, being sent
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t ibo_quads_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    // What the last Draw drew (swapped with the queue, so neither allocates per frame).
    std::vector<Vertex> drawn_vertices_;
    std::vector<Batch> drawn_batches_;
    bool drawn_ = false;
    std::vector<Glyph_Quad> glyphs_;
    std::vector<Widget*> widgets_;
    Widget::Screen_Map turn_;  // of the widget being queued; identity for the backend's overlays
    std::unordered_set<std::string> warned_sprites_;
    std::string problem_;
};

}  // namespace eng
