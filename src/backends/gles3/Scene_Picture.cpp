#include "backends/gles3/Scene_Picture.h"

#include "backends/gles3/Shader_Sources.h"

namespace eng {

Scene_Picture::~Scene_Picture() {
    glDeleteVertexArrays(1, &vao_);
}

bool Scene_Picture::Init() {
    if (!copy_.Build("show scene", shaders::kFullscreen_Vertex, shaders::kShow_Scene_Fragment)) {
        problem_ = copy_.Problem();
        return false;
    }
    glGenVertexArrays(1, &vao_);
    return true;
}

bool Scene_Picture::Begin(int width, int height, const float* background) {
    held_ = Picture_Stamp{};
    if (!target_.Ensure(width, height, 1, true))
        return false;
    target_.Bind();
    glDepthMask(GL_TRUE);
    glClearColor(background[0], background[1], background[2], background[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void Scene_Picture::Show(int x, int y) {
    // A textured triangle, not a blit: a blit into the page's canvas shows nothing under
    // Chromium's WebGL2 (ANGLE on SwiftShader), though it reports no error.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    copy_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_.Texture());
    copy_.Set("u_scene", 0);
    glUniform2i(copy_.Uniform("u_origin"), x, y);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace eng
