#include "backends/gles3/Scene_Picture.h"

namespace eng {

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

void Scene_Picture::Show(GLuint window, int x, int y) const {
    // A blit: drivers copy it without a shader, which a software rasterizer does fastest.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
    glBlitFramebuffer(0, 0, target_.Width(), target_.Height(), x, y, x + target_.Width(), y + target_.Height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, window);
}

}  // namespace eng
