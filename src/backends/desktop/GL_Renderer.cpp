/*
 * Draws a frame in layers: black window, scene, then UI and an optional overlay. With glow on, the
 * scene goes to an offscreen target whose emissive part is blurred and composited into the window;
 * otherwise it is drawn there directly. `Init` must succeed before `Render`, and a requested
 * capture is read after the UI is drawn.
 */
#include "backends/desktop/GL_Renderer.h"

#include "backends/desktop/Shader_Sources.h"
#include "engine/render/Camera.h"
#include "engine/render/Glow_Effect.h"
#include "engine/scene/Engine.h"

namespace eng {

namespace {
// The workshop wall behind everything the scenes place.
constexpr float kBackground[4] = {0.075f, 0.07f, 0.095f, 1.0f};
// Black in the emissive attachment means the background itself feeds no light into the halo.
constexpr float kNo_Glow[4] = {0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

bool GL_Renderer::Init(const std::string& font_file) {
    if (!font_.Load(font_file)) {
        problem_ = font_.Problem();
        return false;
    }
    // The comma expression stores the failing stage's message and then returns false, so later
    // stages are not started.
    if (!meshes_.Init()) return problem_ = meshes_.Problem(), false;
    if (!particles_.Init()) return problem_ = particles_.Problem(), false;
    if (!bloom_.Init()) return problem_ = bloom_.Problem(), false;
    if (!ui_.Init(font_)) return problem_ = ui_.Problem(), false;
    if (!composite_.Build("composite", shaders::kFullscreen_Vertex, shaders::kComposite_Fragment))
        return problem_ = composite_.Problem(), false;
    glGenVertexArrays(1, &empty_vao_);
    return true;
}

void GL_Renderer::Render(Engine& engine) {
    const Pixel_Rect viewport = screen_.Viewport();
    Scene_Collector::Collect(engine, list_);
    glow_on_ = list_.Glow && list_.Glow->Intensity > 0.0f;
    const Camera* camera = Camera::Main(engine);

    // The window first: black bars around the logical screen.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen_.Drawable_Width(), screen_.Drawable_Height());
    // `glClear` obeys the scissor box and the depth mask, so both are reset first; otherwise parts
    // of the window or its depth would keep old values.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The offscreen target is requested only when glow is on, and if it cannot be made the frame
    // falls back to direct drawing.
    if (glow_on_ && scene_.Ensure(viewport.Width, viewport.Height, 2, true)) {
        // The glow view draws offscreen so that the emissive light can be blurred into a halo.
        scene_.Bind();
        // The two attachments need different clear values, which a single `glClear` colour cannot
        // give.
        glClearBufferfv(GL_COLOR, 0, kBackground);
        glClearBufferfv(GL_COLOR, 1, kNo_Glow);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Without a camera the scene stays plain background, but the UI is still drawn.
        if (camera) {
            meshes_.Draw(list_, *camera);
            particles_.Draw(list_, *camera);
        }
        bloom_.Run(scene_.Texture(1), scene_.Width(), scene_.Height(), list_.Glow->Radius);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
        Composite(viewport, list_.Glow->Intensity);
    } else {
        // Otherwise straight into the window: no copy of the picture, which a software
        // rasterizer would feel on every frame.
        glow_on_ = false;
        glViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
        // A clear ignores the viewport, so the scissor box is what keeps the background colour out
        // of the black bars.
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport.X, viewport.Y, viewport.Width, viewport.Height);
        glClearColor(kBackground[0], kBackground[1], kBackground[2], kBackground[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        if (camera) {
            meshes_.Draw(list_, *camera);
            particles_.Draw(list_, *camera);
        }
    }

    ui_.Queue_Widgets(engine);
    // Queued after the widgets so that the dimming and the text belong on top of them.
    if (!overlay_.empty()) {
        ui_.Queue_Rect(Rect::Screen(), Color(0.0f, 0.0f, 0.0f, 0.55f));
        ui_.Queue_Text(overlay_, {{0.0f, 860.0f}, {kScreen_Width, 1060.0f}}, 110.0f, Color(1.0f));
    }
    ui_.Draw(viewport.X, viewport.Y, viewport.Width, viewport.Height);
    if (capture_) Read_Back(viewport);
}

void GL_Renderer::Composite(const Pixel_Rect&, float bloom) {
    composite_.Use();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.Texture(0));
    composite_.Set("u_scene", 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloom > 0.0f ? bloom_.Near() : scene_.Texture(1));
    composite_.Set("u_bloom_near", 1);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, bloom > 0.0f ? bloom_.Far() : scene_.Texture(1));
    composite_.Set("u_bloom_far", 2);
    // Leaves unit 0 active, so later code that binds a texture without choosing a unit does not
    // hit unit 2.
    glActiveTexture(GL_TEXTURE0);
    composite_.Set("u_bloom", bloom);
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void GL_Renderer::Read_Back(const Pixel_Rect& viewport) {
    // Cleared here so that one request yields one picture.
    capture_ = false;
    captured_.Width = viewport.Width;
    captured_.Height = viewport.Height;
    std::vector<uint8_t> rows(static_cast<size_t>(viewport.Width) * viewport.Height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport.X, viewport.Y, viewport.Width, viewport.Height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; images are stored top row first.
    captured_.Rgba.resize(rows.size());
    const size_t stride = static_cast<size_t>(viewport.Width) * 4;
    // With a height of 4, image row 0 is copied from GL row 3 and row 3 from GL row 0.
    for (int y = 0; y < viewport.Height; ++y)
        std::copy_n(&rows[(viewport.Height - 1 - y) * stride], stride, &captured_.Rgba[y * stride]);
    // Makes the image opaque whatever alpha the drawing left in the window.
    for (size_t i = 3; i < captured_.Rgba.size(); i += 4) captured_.Rgba[i] = 255;
}

}  // namespace eng
