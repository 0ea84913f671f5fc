#include "backends/gles3/Bloom_Pass.h"

#include <algorithm>

#include "backends/gles3/Shader_Sources.h"

namespace eng {

namespace {
constexpr int kMax_Glow_Rows = 240;
}  // namespace

Bloom_Pass::~Bloom_Pass() { glDeleteVertexArrays(1, &vao_); }

void Bloom_Pass::Init() { glGenVertexArrays(1, &vao_); }

void Bloom_Pass::Start_Programs() {
    if (started_)
        return;
    started_ = true;
    downsample_.Start("downsample", shaders::kFullscreen_Vertex, shaders::kDownsample_Fragment);
    blur_.Start("blur", shaders::kFullscreen_Vertex, shaders::kBlur_Fragment);
    combine_.Start("combine", shaders::kFullscreen_Vertex, shaders::kCombine_Fragment);
    add_.Start("add halo", shaders::kFullscreen_Vertex, shaders::kAdd_Halo_Fragment);
}

bool Bloom_Pass::Ready() {
    if (ready_ || failed_)
        return ready_;
    Start_Programs();
    if (!downsample_.Done() || !blur_.Done() || !combine_.Done() || !add_.Done())
        return false;
    ready_ = GL_Program::Finish_All({&downsample_, &blur_, &combine_, &add_}, problem_);
    failed_ = !ready_;
    return ready_;
}

bool Bloom_Pass::Begin_Glow(int width, int height) {
    held_ = Picture_Stamp{};
    // The halo is a blur: it needs no more than about 240 rows whatever the window, so large
    // windows take a smaller share (a quarter up to 960 rows, less above) and the chain's cost
    // stays that of a phone-sized picture.
    const int divisor = std::max(4, (height + kMax_Glow_Rows - 1) / kMax_Glow_Rows);
    const int nw = std::max(1, width / divisor), nh = std::max(1, height / divisor);
    const int fw = std::max(1, nw / 2), fh = std::max(1, nh / 2);
    if (!glow_.Ensure(nw, nh, 1, true) || !near_b_.Ensure(nw, nh, 1, false) ||
        !halo_.Ensure(nw, nh, 1, false) || !far_a_.Ensure(fw, fh, 1, false) ||
        !far_b_.Ensure(fw, fh, 1, false))
        return false;
    glow_.Bind();
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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

void Bloom_Pass::Blur_Level(Render_Target& a, Render_Target& b, float spread) {
    // a -> b horizontally, b -> a vertically; the result stays in a.
    blur_.Use();
    blur_.Set("u_step", Vec2(spread / a.Width(), 0.0f));
    Pass(blur_, a.Texture(), b);
    blur_.Use();
    blur_.Set("u_step", Vec2(0.0f, spread / a.Height()));
    Pass(blur_, b.Texture(), a);
}

void Bloom_Pass::Blur(float radius) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    downsample_.Use();
    downsample_.Set("u_texel", Vec2(0.5f / glow_.Width(), 0.5f / glow_.Height()));
    Pass(downsample_, glow_.Texture(), far_a_);
    // Tap spacing so that the halo's width follows `radius` whatever the window size.
    const float spread = std::clamp(radius * glow_.Height() / 4.0f, 0.5f, 6.0f);
    Blur_Level(glow_, near_b_, spread);
    Blur_Level(far_a_, far_b_, spread);
    Blur_Level(far_a_, far_b_, spread * 1.5f);
    halo_.Bind();
    combine_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glow_.Texture());
    combine_.Set("u_near", 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, far_a_.Texture());
    combine_.Set("u_far", 1);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

void Bloom_Pass::Add_Halo(float strength) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The maximum, not the sum: a lit tube under its own halo keeps its paint colour.
    glBlendEquation(GL_MAX);
    add_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, halo_.Texture());
    add_.Set("u_halo", 0);
    add_.Set("u_strength", strength);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
}

}  // namespace eng
