#include "backends/gles3/Scene_Picture.h"

#include "backends/gles3/Shader_Sources.h"

namespace eng {

Scene_Picture::~Scene_Picture() { glDeleteVertexArrays(1, &vao_); }

void Scene_Picture::Init() {
    copy_.Start("show scene", shaders::kFullscreen_Vertex, shaders::kShow_Scene_Fragment);
    copy_halo_.Start("show scene with halo", shaders::kFullscreen_Vertex, shaders::kShow_Scene_Halo_Fragment);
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

void Scene_Picture::Show(GLuint halo, float strength) {
    // A textured triangle, not a blit: a blit into the page's canvas shows nothing under
    // Chromium's WebGL2 (ANGLE on SwiftShader), though it reports no error. The halo is laid
    // over in the same pass: a software rasterizer pays for every full-screen pass.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    GL_Program& program = halo ? copy_halo_ : copy_;
    program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_.Texture());
    program.Set("u_scene", 0);
    if (halo) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, halo);
        program.Set("u_halo", 1);
        program.Set("u_strength", strength);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace eng
