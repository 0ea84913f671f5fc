#include "backends/gles3/GL_Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "backends/gles3/Screen_Area.h"
#include "backends/gles3/Shader_Sources.h"
#include "engine/render/Camera.h"
#include "engine/render/Glow_Effect.h"
#include "engine/scene/Engine.h"
#include "engine/services/Engine_Log.h"

namespace eng {

namespace {
// The workshop wall behind everything the scenes place.
constexpr float kBackground[4] = {0.075f, 0.07f, 0.095f, 1.0f};
// What a forced glow view uses: the defaults of a glow effect.
struct {
    float Intensity = Glow_Effect().Intensity;
    float Radius = Glow_Effect().Radius;
} const kDefault_Glow;
// How much of `whole` `part` covers.
float Share(const Pixel_Rect& part, const Pixel_Rect& whole) {
    return static_cast<float>(part.Width) * part.Height / (static_cast<float>(whole.Width) * whole.Height);
}
// The part of the logical screen that `pixels` of `viewport` show.
Rect Logical_Area(const Pixel_Rect& pixels, const Pixel_Rect& viewport) {
    const Vec2 scale(kScreen_Width / viewport.Width, kScreen_Height / viewport.Height);
    const Vec2 at(pixels.X - viewport.X, pixels.Y - viewport.Y);
    return {at * scale, (at + Vec2(pixels.Width, pixels.Height)) * scale};
}
}  // namespace

bool GL_Renderer::Prepare(const std::string& font_file, const std::filesystem::path& content_root,
                          Engine_Log& log) {
    if (!font_.Load(font_file)) {
        problem_ = font_.Problem();
        return false;
    }
    ui_.Load_Sprites(content_root / "sprites", log);
    prepared_ = true;
    return true;
}

bool GL_Renderer::Init(const std::string& font_file, const std::filesystem::path& content_root,
                       Engine_Log& log) {
    log_ = &log;
    if (!prepared_ && !Prepare(font_file, content_root, log))
        return false;
    // Every program is handed to the driver before any is waited for, so they compile together.
    meshes_.Init();
    particles_.Init();
    bloom_.Init();
    picture_.Init();
    ui_.Init(font_);
    if (!meshes_.Finish_Programs())
        return problem_ = meshes_.Problem(), false;
    if (!particles_.Finish_Programs())
        return problem_ = particles_.Problem(), false;
    if (!picture_.Finish_Programs())
        return problem_ = picture_.Problem(), false;
    if (!ui_.Finish_Programs())
        return problem_ = ui_.Problem(), false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint depth_bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth_bits);
    window_depth_ = depth_bits > 0;
    return true;
}

bool GL_Renderer::Glow_Ready() {
    if (bloom_.Ready())
        return true;
    if (bloom_.Failed() && !glow_failure_told_) {
        glow_failure_told_ = true;
        problem_ = bloom_.Problem();
        if (log_)
            log_->Error("Renderer: the glow view is left out: " + problem_);
    }
    return false;
}

void GL_Renderer::Render(Engine& engine) {
    const Pixel_Rect viewport = screen_.Viewport();
    Scene_Collector::Collect(engine, list_);
    float glow_intensity = list_.Glow ? list_.Glow->Intensity : 0.0f;
    float glow_radius = list_.Glow ? list_.Glow->Radius : 0.0f;
    if (force_glow_ && !list_.Glow) {
        glow_intensity = kDefault_Glow.Intensity;
        glow_radius = kDefault_Glow.Radius;
    }
    glow_on_ = glow_intensity > 0.0f;
    scene_drawn_ = scene_partly_drawn_ = halo_made_ = layer_drawn_ = false;
    scene_share_ = window_share_ = 0.0f;
    const Camera* camera = Camera::Main(engine);
    timer_.Begin_Frame();
    // The glow view's programs are not needed for the first frames: they compile once those are
    // on the screen, so that the glow's first frame does not wait for them either.
    constexpr int kGlow_Programs_Frame = 30;
    if (++frames_ == kGlow_Programs_Frame)
        bloom_.Start_Programs();

    Pixel_Rect halo_rect;
    // Where on the logical screen this frame's scene differs from the one before.
    Rect scene_change = Screen_Area::Nothing();
    // The part of it where the light the halo is made from may differ: particles glow.
    Rect glow_change = Screen_Area::Nothing();
    const uint64_t previous_serial = scene_serial_;
    if (camera) {
        meshes_.Prepare(list_, *camera);
        particles_.Prepare(list_, *camera);
        // A new number for every scene that differs from the one before: the kept picture and
        // halo of an older number are stale.
        if (meshes_.Changed() || particles_.Changed()) {
            ++scene_serial_;
            scene_change = meshes_.Changed_Rect();
            Screen_Area::Grow(scene_change, particles_.Changed_Rect());
            glow_change = meshes_.Glow_Changed_Rect();
            Screen_Area::Grow(glow_change, particles_.Changed_Rect());
            Screen_Area::Grow(glow_change,
                              Screen_Area::Overlap(meshes_.Changed_Rect(), particles_.Both_Rects()));
        }
        timer_.Mark("prepare");
    }
    // The halo is black away from what glows, and nothing at all when nothing does.
    glow_on_ = glow_on_ && camera && Halo_Rect(viewport, glow_radius, halo_rect) && Glow_Ready();
    // The glow view's halo is made first, in its small targets, so that the window is then drawn
    // in one go: a software rasterizer pays for every switch back to a full-size framebuffer.
    // A scene that did not change keeps its halo.
    const Picture_Stamp halo_stamp{scene_serial_, viewport.Width, viewport.Height, glow_radius};
    if (glow_on_ && bloom_.Held() != halo_stamp) {
        // A halo of the scene just before this one is made again only around where they differ.
        const bool from_previous =
            bloom_.Held() == Picture_Stamp{previous_serial, viewport.Width, viewport.Height, glow_radius};
        Pixel_Rect changed_pixels;
        Rect glow_area;
        if (from_previous && !Changed_Pixels(glow_change, viewport, changed_pixels)) {
            bloom_.Hold(halo_stamp);  // what changed covers no pixel: the halo is still exact
        } else {
            const bool part = from_previous &&
                              bloom_.Begin_Glow_Part(viewport.Width, viewport.Height, glow_change, glow_area);
            if (part || bloom_.Begin_Glow(viewport.Width, viewport.Height)) {
                meshes_.Draw(*camera, true, Mesh_Pass::e_Set::All, part ? &glow_area : nullptr);
                particles_.Draw(*camera, true);
                glDisable(GL_SCISSOR_TEST);
                timer_.Mark("glow source");
                bloom_.Blur(glow_radius);
                bloom_.Hold(halo_stamp);
                halo_made_ = true;
                timer_.Mark("blur");
            } else {
                glow_on_ = false;
            }
        }
    }
    // The scene is drawn into its kept picture, and only when it changed: over a copy of the
    // settled layer (the room, the bench) when there is one, so that only what moves is drawn.
    const Picture_Stamp scene_stamp{scene_serial_, viewport.Width, viewport.Height};
    bool kept = camera && picture_.Held() == scene_stamp;
    if (camera && !kept) {
        const Picture_Stamp layer_stamp{meshes_.Layer(), viewport.Width, viewport.Height};
        bool from_layer = layer_stamp.Scene != 0 && picture_.Layer_Held() == layer_stamp;
        if (layer_stamp.Scene != 0 && !from_layer &&
            picture_.Begin_Layer(viewport.Width, viewport.Height, kBackground)) {
            meshes_.Draw(*camera, false, Mesh_Pass::e_Set::Layer);
            picture_.Hold_Layer(layer_stamp);
            from_layer = layer_drawn_ = true;
            timer_.Mark("layer");
        }
        // A picture of the scene just before this one is drawn again only where they differ.
        const Pixel_Rect whole{0, 0, viewport.Width, viewport.Height};
        const bool from_previous =
            picture_.Held() == Picture_Stamp{previous_serial, viewport.Width, viewport.Height};
        Pixel_Rect part = whole;
        if (from_previous && !Changed_Pixels(scene_change, whole, part)) {
            // What changed covers no pixel of it.
            picture_.Hold(scene_stamp);
            kept = true;
        } else if (from_previous ? picture_.Begin_Part(part, kBackground, from_layer)
                                 : picture_.Begin(viewport.Width, viewport.Height, kBackground, from_layer)) {
            const Rect part_area = Logical_Area(part, whole);
            meshes_.Draw(*camera, false, from_layer ? Mesh_Pass::e_Set::Rest : Mesh_Pass::e_Set::All,
                         from_previous ? &part_area : nullptr);
            particles_.Draw(*camera, false);
            glDisable(GL_SCISSOR_TEST);
            scene_drawn_ = true;
            scene_partly_drawn_ = from_previous && !(part == whole);
            scene_share_ = Share(part, whole);
            timer_.Mark("scene");
            picture_.Hold(scene_stamp);
            kept = true;
        }
    }

    ui_.Queue_Widgets(engine);
    if (!overlay_.empty()) {
        ui_.Queue_Rect(Rect::Screen(), Color(0.0f, 0.0f, 0.0f, 0.55f));
        ui_.Queue_Text(overlay_, {{0.0f, 900.0f}, {kScreen_Width, 1100.0f}}, 110.0f, Color(1.0f));
        ui_.Queue_Text(overlay_hint_, {{60.0f, 780.0f}, {kScreen_Width - 60.0f, 880.0f}}, 48.0f,
                       Color(0.85f, 0.85f, 0.9f, 1.0f));
    }
    Window_Picture shown;
    // The screen's black dimmers (a hint's, a pause's) darken the kept picture as it is copied,
    // instead of costing a blended pass over the whole window each.
    shown.Keep = kept ? ui_.Fold_Screen_Dimmers() : 1.0f;
    shown.Scene = kept ? scene_serial_ : 0;
    shown.Direct = camera && !kept;
    shown.Viewport = viewport;
    shown.Drawable_Width = screen_.Drawable_Width();
    shown.Drawable_Height = screen_.Drawable_Height();
    if (glow_on_) {
        shown.Halo = halo_stamp;
        shown.Glow_Intensity = glow_intensity;
    }
    // A window that keeps its picture needs drawing only where the widgets changed, and where
    // the scene did when it shows the one just before.
    Rect changed;
    bool partly = false;
    window_drawn_ = partly_drawn_ = false;
    if (keeps_picture_ && !shown.Direct && !capture_ && ui_.Changed_Area(changed)) {
        if (shown == window_) {
            partly = true;
        } else if (kept && scene_serial_ != previous_serial &&
                   window_ == Shown_Before(shown, previous_serial)) {
            // The halo differs as far around a change of the light it is made from as it spreads it.
            Screen_Area::Grow(changed, scene_change);
            if (glow_on_ && glow_change.Min.x <= glow_change.Max.x) {
                const Vec2 reach = Bloom_Pass::Reach(viewport.Width, viewport.Height, glow_radius) *
                                   Vec2(kScreen_Width / viewport.Width, kScreen_Height / viewport.Height);
                glow_change.Min -= reach;
                glow_change.Max += reach;
                Screen_Area::Grow(changed, glow_change);
            }
            partly = true;
        }
    }
    Pixel_Rect part;
    if (partly && !Changed_Pixels(changed, viewport, part)) {
        window_ = shown;
        ui_.Discard_Queue();
        return;
    }
    // A part that is all of it is drawn as a whole frame.
    if (partly && !(part == viewport)) {
        window_ = shown;
        window_drawn_ = partly_drawn_ = true;
        window_share_ = Share(part, viewport);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(part.X, part.Y, part.Width, part.Height);
        if (kept) {
            picture_.Show(Shown_Halo(glow_on_, glow_intensity, halo_rect), shown.Keep);
        } else {
            glClearColor(kBackground[0], kBackground[1], kBackground[2], kBackground[3]);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        timer_.Mark("show scene");
        ui_.Draw(viewport.X, viewport.Y, viewport.Width, viewport.Height, &part);
        timer_.Mark("ui");
        return;
    }
    window_drawn_ = true;
    window_share_ = 1.0f;
    window_ = shown;

    // Black bars around the logical screen (when the window has another shape); inside it the
    // kept picture, or the workshop wall.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    const bool bars = viewport.X > 0 || viewport.Y > 0 || viewport.Width < screen_.Drawable_Width() ||
                      viewport.Height < screen_.Drawable_Height();
    if (bars) {
        glViewport(0, 0, screen_.Drawable_Width(), screen_.Drawable_Height());
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (kept) {
        // Every pixel is written below: what the window held need not be kept (a tiled GPU
        // would otherwise load it back).
        const GLenum window[] = {GL_COLOR, GL_DEPTH};
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, window);
    }
    glViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
    if (kept) {
        picture_.Show(Shown_Halo(glow_on_, glow_intensity, halo_rect), shown.Keep);
        timer_.Mark("show scene");
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport.X, viewport.Y, viewport.Width, viewport.Height);
        glClearColor(kBackground[0], kBackground[1], kBackground[2], kBackground[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        if (camera) {
            // No picture could be kept: the scene goes straight into the window, which then needs
            // a depth buffer of its own (a window without one saves a software rasterizer work on
            // every pass into it).
            if (!window_depth_ && !warned_no_depth_) {
                warned_no_depth_ = true;
                engine.Log().Warning(
                    "Renderer: no picture target, and the window has no depth buffer: "
                    "the scene is drawn without depth testing");
            }
            meshes_.Draw(*camera, false);
            particles_.Draw(*camera, false);
            scene_drawn_ = true;
            scene_share_ = 1.0f;
            timer_.Mark("scene");
            if (glow_on_)
                Add_Halo(
                    {viewport.X + halo_rect.X, viewport.Y + halo_rect.Y, halo_rect.Width, halo_rect.Height},
                    glow_intensity);
        }
    }

    ui_.Draw(viewport.X, viewport.Y, viewport.Width, viewport.Height);
    timer_.Mark("ui");
    if (capture_)
        Read_Back(viewport);
}

bool GL_Renderer::Changed_Pixels(const Rect& area, const Pixel_Rect& viewport, Pixel_Rect& out) const {
    if (area.Min.x > area.Max.x || area.Min.y > area.Max.y)
        return false;
    // A pixel more on each side: a quad's edge may fall either way of a pixel's centre.
    const float sx = viewport.Width / kScreen_Width, sy = viewport.Height / kScreen_Height;
    const int x0 = std::max(0, static_cast<int>(std::floor(area.Min.x * sx)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(area.Min.y * sy)) - 1);
    const int x1 = std::min(viewport.Width, static_cast<int>(std::ceil(area.Max.x * sx)) + 1);
    const int y1 = std::min(viewport.Height, static_cast<int>(std::ceil(area.Max.y * sy)) + 1);
    if (x0 >= x1 || y0 >= y1)
        return false;
    out = Pixel_Rect{viewport.X + x0, viewport.Y + y0, x1 - x0, y1 - y0};
    return true;
}

GL_Renderer::Window_Picture GL_Renderer::Shown_Before(const Window_Picture& shown, uint64_t previous_serial) {
    Window_Picture before = shown;
    before.Scene = previous_serial;
    if (before.Halo.Scene != 0)
        before.Halo.Scene = previous_serial;
    return before;
}

Scene_Picture::Halo GL_Renderer::Shown_Halo(bool glow_on, float intensity, const Pixel_Rect& where) const {
    if (!glow_on)
        return {};
    return {bloom_.Halo_Texture(), intensity, where};
}

void GL_Renderer::Add_Halo(const Pixel_Rect& where, float intensity) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(where.X, where.Y, where.Width, where.Height);
    bloom_.Add_Halo(intensity);
    glDisable(GL_SCISSOR_TEST);
    timer_.Mark("add halo");
}

bool GL_Renderer::Halo_Rect(const Pixel_Rect& viewport, float radius, Pixel_Rect& out) const {
    // Only the meshes' emitted light and the particles glow (the glow source draws everything
    // else black); the halo reaches as far as the widest blur level spreads it.
    Rect glow = meshes_.Glow_Screen_Rect();
    const Rect& sparks = particles_.Screen_Rect();
    glow.Min = glm::min(glow.Min, sparks.Min);
    glow.Max = glm::max(glow.Max, sparks.Max);
    if (glow.Min.x > glow.Max.x)
        return false;
    // Beyond its reach the halo is black, to the bit: whether a pixel there is shown with the
    // halo's program or without makes no difference.
    const Vec2 reach = Bloom_Pass::Reach(viewport.Width, viewport.Height, radius);
    const float sx = viewport.Width / kScreen_Width, sy = viewport.Height / kScreen_Height;
    const int x0 = std::max(0, static_cast<int>(std::floor(glow.Min.x * sx - reach.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(glow.Min.y * sy - reach.y)));
    const int x1 = std::min(viewport.Width, static_cast<int>(std::ceil(glow.Max.x * sx + reach.x)));
    const int y1 = std::min(viewport.Height, static_cast<int>(std::ceil(glow.Max.y * sy + reach.y)));
    if (x0 >= x1 || y0 >= y1)
        return false;
    out = Pixel_Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

void GL_Renderer::Read_Back(const Pixel_Rect& viewport) {
    capture_ = false;
    captured_.Width = viewport.Width;
    captured_.Height = viewport.Height;
    std::vector<uint8_t> rows(static_cast<size_t>(viewport.Width) * viewport.Height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport.X, viewport.Y, viewport.Width, viewport.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                 rows.data());
    // GL reads bottom row first; images are stored top row first.
    captured_.Rgba.resize(rows.size());
    const size_t stride = static_cast<size_t>(viewport.Width) * 4;
    for (int y = 0; y < viewport.Height; ++y)
        std::copy_n(&rows[(viewport.Height - 1 - y) * stride], stride, &captured_.Rgba[y * stride]);
    for (size_t i = 3; i < captured_.Rgba.size(); i += 4) captured_.Rgba[i] = 255;
}

}  // namespace eng
