/*
 * Shrinks the emissive picture to a quarter and then an eighth of its size and blurs both levels,
 * so a few taps cover a wide halo. `Init` must succeed before `Run`. Each level has two targets,
 * because a pass cannot read the texture it is drawing into, and the results end in `near_a_` and
 * `far_a_`.
 */
#include "backends/desktop/Bloom_Pass.h"

#include <algorithm>

#include "backends/desktop/Shader_Sources.h"

namespace eng {

bool Bloom_Pass::Init() {
    if (!downsample_.Build("downsample", shaders::kFullscreen_Vertex, shaders::kDownsample_Fragment) ||
        !blur_.Build("blur", shaders::kFullscreen_Vertex, shaders::kBlur_Fragment)) {
        problem_ = downsample_.Problem() + blur_.Problem();
        return false;
    }
    glGenVertexArrays(1, &vao_);
    return true;
}

void Bloom_Pass::Pass(GL_Program& program, GLuint source, Render_Target& target) {
    target.Bind();
    program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    program.Set("u_source", 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Bloom_Pass::Blur(Render_Target& a, Render_Target& b, float spread) {
    // a -> b horizontally, b -> a vertically; the result stays in a.
    blur_.Use();
    blur_.Set("u_step", Vec2(spread / a.Width(), 0.0f));
    Pass(blur_, a.Texture(), b);
    blur_.Set("u_step", Vec2(0.0f, spread / a.Height()));
    Pass(blur_, b.Texture(), a);
}

void Bloom_Pass::Run(GLuint glow_texture, int width, int height, float radius) {
    // A 1080 x 1920 picture gives 270 x 480 and 135 x 240; the lower bound of 1 keeps tiny windows
    // from asking for empty targets.
    const int nw = std::max(1, width / 4), nh = std::max(1, height / 4);
    const int fw = std::max(1, width / 8), fh = std::max(1, height / 8);
    near_a_.Ensure(nw, nh, 1, false);
    near_b_.Ensure(nw, nh, 1, false);
    far_a_.Ensure(fw, fh, 1, false);
    far_b_.Ensure(fw, fh, 1, false);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);

    downsample_.Use();
    downsample_.Set("u_texel", Vec2(1.0f / width, 1.0f / height));
    Pass(downsample_, glow_texture, near_a_);
    downsample_.Set("u_texel", Vec2(1.0f / nw, 1.0f / nh));
    Pass(downsample_, near_a_.Texture(), far_a_);

    // Tap spacing so the halo's width follows `radius` whatever the window size.
    const float spread = std::clamp(radius * nh / 4.0f, 0.5f, 6.0f);
    // For 480 near rows and a radius of 0.03 the spread is 480 x 0.03 / 4 = 3.6 texels.
    Blur(near_a_, near_b_, spread);
    Blur(far_a_, far_b_, spread);
    // The second, wider blur starts from the first one's result, which widens the far halo
    // further.
    Blur(far_a_, far_b_, spread * 1.5f);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng
