#include "backends/gles3/Scene_Picture.h"

#include "backends/gles3/Shader_Sources.h"

namespace eng {

Scene_Picture::~Scene_Picture() { glDeleteVertexArrays(1, &vao_); }

void Scene_Picture::Init() {
    copy_.Start("show scene", shaders::kRect_Vertex, shaders::kShow_Scene_Fragment);
    copy_halo_.Start("show scene with halo", shaders::kRect_Vertex, shaders::kShow_Scene_Halo_Fragment);
    glGenVertexArrays(1, &vao_);
}

namespace {
bool Begin_Target(Render_Target& target, int width, int height, const float* background) {
    if (!target.Ensure(width, height, 1, true))
        return false;
    target.Bind();
    glDepthMask(GL_TRUE);
    glClearColor(background[0], background[1], background[2], background[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}
}  // namespace

bool Scene_Picture::Begin_Layer(int width, int height, const float* background) {
    layer_held_ = Picture_Stamp{};
    return Begin_Target(layer_, width, height, background);
}

bool Scene_Picture::Begin(int width, int height, const float* background, bool from_layer) {
    held_ = Picture_Stamp{};
    if (!from_layer || layer_.Width() != width || layer_.Height() != height) {
        if (!Begin_Target(target_, width, height, background))
            return false;
    } else {
        if (!target_.Ensure(width, height, 1, true))
            return false;
        // Between two targets of one size and format a blit is a plain copy of memory (a software
        // rasterizer draws nothing for it), depth included, which the meshes drawn next test against.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, layer_.Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.Framebuffer());
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        target_.Bind();
    }
    // One texel per pixel: the nearest texel is the exact one, whatever rounding the sampler does.
    glBindTexture(GL_TEXTURE_2D, target_.Texture());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

bool Scene_Picture::Begin_Part(const Pixel_Rect& part, const float* background, bool from_layer) {
    held_ = Picture_Stamp{};
    if (!target_.Framebuffer())
        return false;
    const int x1 = part.X + part.Width, y1 = part.Y + part.Height;
    if (from_layer && layer_.Width() == target_.Width() && layer_.Height() == target_.Height()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, layer_.Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.Framebuffer());
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(part.X, part.Y, x1, y1, part.X, part.Y, x1, y1,
                          GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        target_.Bind();
        glEnable(GL_SCISSOR_TEST);
        glScissor(part.X, part.Y, part.Width, part.Height);
    } else {
        target_.Bind();
        glEnable(GL_SCISSOR_TEST);
        glScissor(part.X, part.Y, part.Width, part.Height);
        glDepthMask(GL_TRUE);
        glClearColor(background[0], background[1], background[2], background[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    return true;
}

void Scene_Picture::Show(const Halo& halo, float keep) {
    // Textured rects, not a blit: a blit into the page's canvas shows nothing under Chromium's
    // WebGL2 (ANGLE on SwiftShader), though it reports no error. The halo is laid over in the same
    // pass, inside its rect; the rest of the picture is plainly copied around it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_.Texture());
    glBindVertexArray(vao_);
    const float w = static_cast<float>(target_.Width()), h = static_cast<float>(target_.Height());
    const auto draw = [&](GL_Program& program, float x0, float y0, float x1, float y1) {
        if (x0 >= x1 || y0 >= y1)
            return;
        program.Set("u_rect", Vec4(x0 / w, y0 / h, x1 / w, y1 / h));
        glDrawArrays(GL_TRIANGLES, 0, 6);
    };
    copy_.Use();
    copy_.Set("u_scene", 0);
    copy_.Set("u_keep", keep);
    const Pixel_Rect& r = halo.Where;
    if (!halo.Texture || r.Width <= 0 || r.Height <= 0) {
        draw(copy_, 0.0f, 0.0f, w, h);
    } else {
        const float x0 = static_cast<float>(r.X), y0 = static_cast<float>(r.Y);
        const float x1 = static_cast<float>(r.X + r.Width), y1 = static_cast<float>(r.Y + r.Height);
        draw(copy_, 0.0f, 0.0f, w, y0);
        draw(copy_, 0.0f, y1, w, h);
        draw(copy_, 0.0f, y0, x0, y1);
        draw(copy_, x1, y0, w, y1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, halo.Texture);
        glActiveTexture(GL_TEXTURE0);
        copy_halo_.Use();
        copy_halo_.Set("u_scene", 0);
        copy_halo_.Set("u_halo", 1);
        copy_halo_.Set("u_strength", halo.Strength);
        copy_halo_.Set("u_keep", keep);
        draw(copy_halo_, x0, y0, x1, y1);
    }
    glBindVertexArray(0);
}

}  // namespace eng
