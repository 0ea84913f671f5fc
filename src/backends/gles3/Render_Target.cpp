/*
 * Allocates a framebuffer with its colour textures and optional depth renderbuffer, and rebuilds
 * all of it when the size or layout changes. Ensure has to run before Bind, which uses the size
 * and colour count that Ensure stored. The object owns its GL names and Release deletes them, so
 * the GL context must be current then too.
 */
#include "backends/gles3/Render_Target.h"

namespace eng {

void Render_Target::Release() {
    if (fbo_)
        glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(2, textures_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
    // A zero fbo_ makes the next Ensure rebuild, whatever size it is asked for.
    fbo_ = depth_ = 0;
    textures_[0] = textures_[1] = 0;
    width_ = height_ = colours_ = 0;
}

bool Render_Target::Ensure(int width, int height, int colour_count, bool depth) {
    if (fbo_ && width == width_ && height == height_ && colour_count == colours_ && depth == has_depth_)
        return true;
    Release();
    width_ = width;
    height_ = height;
    colours_ = colour_count;
    has_depth_ = depth;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // colour_count may be at most 2, the length of textures_.
    glGenTextures(colour_count, textures_);
    for (int i = 0; i < colour_count; ++i) {
        glBindTexture(GL_TEXTURE_2D, textures_[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, textures_[i], 0);
    }
    if (depth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the default framebuffer bound, so a caller that wants to draw here calls Bind next.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void Render_Target::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    const GLenum outputs[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    // Reads only the first colours_ entries: with one colour, the second is ignored.
    glDrawBuffers(colours_, outputs);
    glViewport(0, 0, width_, height_);
}

}  // namespace eng
