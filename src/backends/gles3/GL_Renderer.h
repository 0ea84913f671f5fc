// GL_Renderer: the renderer contract on OpenGL ES 3.0. Supports: lit meshes and CPU-skinned meshes with
// vertex colours and emission, translucent meshes sorted back to front, the glow view's bloom, particles,
// UI pictures (sprites, fill, nine-slice), SDF text, group alpha, scroll clipping, letterboxing, frame
// capture; a scene (and halo) that did not change since the last frame is shown from its kept picture
// instead of being drawn again, and a scene that did is drawn again only where it changed, over a kept
// picture of its settled part. Does not support: textures on meshes, shadows, several cameras drawn at
// once (the main one).
#pragma once

#include <memory>
#include <string>

#include "backends/gles3/Bloom_Pass.h"
#include "backends/gles3/Font_Atlas.h"
#include "backends/gles3/Frame_Image.h"
#include "engine/platform/Letterbox.h"
#include "backends/gles3/Mesh_Pass.h"
#include "backends/gles3/Particle_Pass.h"
#include "backends/gles3/Pass_Timer.h"
#include "backends/gles3/Scene_Collector.h"
#include "backends/gles3/Scene_Picture.h"
#include "backends/gles3/UI_Pass.h"
#include "engine/platform/Platform.h"

namespace eng {

class GL_Renderer final : public Renderer {
public:
    // `screen` maps the logical screen into the window; it is read on every frame (resizes).
    explicit GL_Renderer(const Letterbox& screen) : screen_(screen) {}

    // Bakes the font and reads the content's sprites (`content_root`/sprites), which needs no GL
    // context: a caller may do it before the context is made. False with Problem() when the font
    // cannot be used.
    bool Prepare(const std::string& font_file, const std::filesystem::path& content_root, Engine_Log& log);
    // Needs the window's GL context current. Prepares (unless Prepare did) and compiles the
    // programs a frame needs; false with Problem() on failure. The glow view's programs are
    // compiled later: a few frames in, or on the first frame that needs them (a failure then is
    // logged and the glow left out).
    bool Init(const std::string& font_file, const std::filesystem::path& content_root, Engine_Log& log);
    const std::string& Problem() const { return problem_; }

    // Draws one frame into the window's back buffer (the caller swaps).
    void Render(Engine& engine) override;

    // A title and a smaller line under it shown over the dimmed game (pause); "" for none.
    void Set_Overlay(const std::string& title, const std::string& hint = "") {
        overlay_ = title;
        overlay_hint_ = hint;
    }
    // The next Render copies the logical screen into Captured().
    void Capture_Next_Frame() { capture_ = true; }
    const Frame_Image& Captured() const { return captured_; }

    // Draws every frame with the glow view's bloom, as if a glow effect were active (benchmarks).
    void Set_Force_Glow(bool force) { force_glow_ = force; }
    // Whether the last frame applied the glow view's bloom.
    bool Glow_Was_On() const { return glow_on_; }
    // Whether the last frame drew the scene again, and made the glow view's halo again; a frame
    // whose scene is the same as the one before shows the kept picture and halo.
    bool Scene_Was_Drawn() const { return scene_drawn_; }
    // Whether it drew only the part where the scene differs from the one before, over the kept
    // picture of that one.
    bool Scene_Was_Partly_Drawn() const { return scene_partly_drawn_; }
    // Whether the last frame drew the settled layer again (the scene is drawn over a copy of it).
    bool Layer_Was_Drawn() const { return layer_drawn_; }
    // Off, every changed scene is drawn whole (to compare pictures drawn without the layer).
    void Set_Layer_Enabled(bool enabled) { meshes_.Set_Layer_Enabled(enabled); }
    bool Halo_Was_Made() const { return halo_made_; }
    // The next frame draws the scene, its halo and the window from nothing, as if no picture
    // were kept (to compare pictures).
    void Draw_Next_Frame_Whole() {
        picture_.Hold({});
        picture_.Hold_Layer({});
        bloom_.Hold({});
        window_ = {};
    }
    // For a window whose picture stays from one frame to the next (a browser's canvas that
    // preserves its drawing buffer; not a window that swaps buffers): a frame that would put
    // into it the picture it holds (the same kept scene, halo and widgets) draws nothing at all,
    // and one that puts the picture of the next scene, or other widgets, draws only where they
    // differ (and as far around as the halo spreads a change).
    void Set_Window_Keeps_Picture(bool keeps) { keeps_picture_ = keeps; }
    // Whether the last frame drew into the window (false for a frame skipped as unchanged), and
    // whether it drew only the part where the picture changed.
    bool Window_Was_Drawn() const { return window_drawn_; }
    bool Window_Was_Partly_Drawn() const { return partly_drawn_; }
    // The share of the picture's pixels the last frame drew again: of the kept scene (0 when it
    // was kept as it was), and of the window (0 for a frame skipped as unchanged).
    float Scene_Drawn_Share() const { return scene_share_; }
    float Window_Drawn_Share() const { return window_share_; }
    // Time per pass (switched off unless measuring: it waits for the GPU after every pass).
    Pass_Timer& Timer() { return timer_; }

private:
    // The part of `viewport` (in its own pixels) the halo of `radius` can brighten; false when
    // nothing glows.
    bool Halo_Rect(const Pixel_Rect& viewport, float radius, Pixel_Rect& out) const;
    // What the kept picture is shown with: the halo of `intensity` over `where`, or none.
    Scene_Picture::Halo Shown_Halo(bool glow_on, float intensity, const Pixel_Rect& where) const;
    // Adds the halo times `intensity` to the bound framebuffer inside `where` (its pixels).
    void Add_Halo(const Pixel_Rect& where, float intensity);
    void Read_Back(const Pixel_Rect& viewport);
    // The window pixels (within `viewport`) that `area` of the logical screen covers, with a pixel
    // to spare; false when it covers none.
    bool Changed_Pixels(const Rect& area, const Pixel_Rect& viewport, Pixel_Rect& out) const;

    // Whether the glow view can be drawn this frame (its programs are built); logs a failure once.
    bool Glow_Ready();

    const Letterbox& screen_;
    Engine_Log* log_ = nullptr;
    Font_Atlas font_;
    bool prepared_ = false;
    bool glow_failure_told_ = false;
    int frames_ = 0;
    Mesh_Pass meshes_;
    Particle_Pass particles_;
    Bloom_Pass bloom_;
    Scene_Picture picture_;
    UI_Pass ui_;
    Pass_Timer timer_;
    Render_List list_;
    Frame_Image captured_;
    std::string overlay_;
    std::string overlay_hint_;
    bool capture_ = false;
    bool glow_on_ = false;
    bool force_glow_ = false;
    bool scene_drawn_ = false;
    bool scene_partly_drawn_ = false;
    float scene_share_ = 0.0f, window_share_ = 0.0f;
    bool halo_made_ = false;
    bool layer_drawn_ = false;
    bool window_depth_ = true;  // whether the window's framebuffer has a depth buffer
    bool warned_no_depth_ = false;
    bool keeps_picture_ = false;
    bool window_drawn_ = false;
    bool partly_drawn_ = false;
    // What the window was last given: the kept scene (and halo) by their serial, shown at this
    // size with this halo strength. A frame giving the same, and the same widgets, draws nothing.
    struct Window_Picture {
        uint64_t Scene = 0;   // 0: no scene (the wall only)
        bool Direct = false;  // drawn straight into the window: nothing kept to compare
        Pixel_Rect Viewport;
        int Drawable_Width = 0, Drawable_Height = 0;
        Picture_Stamp Halo;
        float Glow_Intensity = 0.0f;
        float Keep = 1.0f;  // the share of the picture the screen's dimmers leave
        bool operator==(const Window_Picture&) const = default;
    };
    // What the window held of the scene before this one if it showed `shown` but for the scene.
    static Window_Picture Shown_Before(const Window_Picture& shown, uint64_t previous_serial);
    Window_Picture window_;
    uint64_t scene_serial_ = 1;
    std::string problem_;
};

}  // namespace eng
