#include "backends/gles3/Bloom_Pass.h"

#include <algorithm>
#include <cmath>

#include "backends/gles3/Shader_Sources.h"

namespace eng {

namespace {
constexpr int kMax_Glow_Rows = 240;
// The blur's outermost tap, in steps (its shader's last offset).
constexpr float kOuter_Tap = 3.230769f;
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

void Bloom_Pass::Glow_Size(int width, int height, int& glow_width, int& glow_height) {
    // The halo is a blur: it needs no more than about 240 rows whatever the window, so large
    // windows take a smaller share (a quarter up to 960 rows, less above) and the chain's cost
    // stays that of a phone-sized picture.
    const int divisor = std::max(4, (height + kMax_Glow_Rows - 1) / kMax_Glow_Rows);
    glow_width = std::max(1, width / divisor);
    glow_height = std::max(1, height / divisor);
}

float Bloom_Pass::Spread(int glow_height, float radius) {
    // Tap spacing so that the halo's width follows `radius` whatever the window size.
    return std::clamp(radius * glow_height / 4.0f, 0.5f, 6.0f);
}

Vec2 Bloom_Pass::Reach(int width, int height, float radius) {
    int nw = 0, nh = 0;
    Glow_Size(width, height, nw, nh);
    const float spread = Spread(nh, radius);
    // A bilinear tap `offset` texels from a texel's centre reads texels up to one further.
    const auto tap = [](float offset) { return std::ceil(offset) + 1.0f; };
    // In texels of the glow's target: the near level's blur, read by the combine; the far level
    // (half the size) downsampled, blurred twice, read by the combine; then the halo stretched
    // over the picture.
    const float far_level = 2.0f + tap(kOuter_Tap * spread) + tap(kOuter_Tap * spread * 1.5f) + tap(0.0f);
    const float texels = std::max(tap(kOuter_Tap * spread) + tap(0.0f), 2.0f * far_level) + tap(0.0f);
    return {texels * width / nw + 1.0f, texels * height / nh + 1.0f};
}

bool Bloom_Pass::Begin_Glow(int width, int height) {
    held_ = Picture_Stamp{};
    has_part_ = false;
    int nw = 0, nh = 0;
    Glow_Size(width, height, nw, nh);
    const int fw = std::max(1, nw / 2), fh = std::max(1, nh / 2);
    for (Render_Target* t : {&near_a_, &near_b_, &halo_})
        if (!t->Ensure(nw, nh, 1, false))
            return false;
    for (Render_Target* t : {&far_a_, &far_b_, &far_c_, &far_d_, &far_e_})
        if (!t->Ensure(fw, fh, 1, false))
            return false;
    if (!glow_.Ensure(nw, nh, 1, true))
        return false;
    glow_.Bind();
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

bool Bloom_Pass::Begin_Glow_Part(int width, int height, const Rect& area, Rect& drawn) {
    if (held_.Scene == 0 || held_.Width != width || held_.Height != height)
        return false;
    held_ = Picture_Stamp{};
    // A texel more on each side: a triangle's edge may fall either way of a texel's centre.
    const float sx = glow_.Width() / kScreen_Width, sy = glow_.Height() / kScreen_Height;
    Texels t;
    t.X0 = static_cast<int>(std::floor(area.Min.x * sx));
    t.Y0 = static_cast<int>(std::floor(area.Min.y * sy));
    t.X1 = static_cast<int>(std::ceil(area.Max.x * sx));
    t.Y1 = static_cast<int>(std::ceil(area.Max.y * sy));
    part_ = t.Grown(1, 1, glow_);
    has_part_ = true;
    drawn = Rect{Vec2(part_.X0 / sx, part_.Y0 / sy), Vec2(part_.X1 / sx, part_.Y1 / sy)};
    glow_.Bind();
    glEnable(GL_SCISSOR_TEST);
    glScissor(part_.X0, part_.Y0, std::max(0, part_.X1 - part_.X0), std::max(0, part_.Y1 - part_.Y0));
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

Bloom_Pass::Texels Bloom_Pass::Texels::Grown(int dx, int dy, const Render_Target& within) const {
    return {std::max(0, X0 - dx), std::max(0, Y0 - dy), std::min(within.Width(), X1 + dx),
            std::min(within.Height(), Y1 + dy)};
}

void Bloom_Pass::Pass(GL_Program& program, GLuint source, Render_Target& target, const Texels* part) {
    target.Bind();
    if (part) {
        if (part->X1 <= part->X0 || part->Y1 <= part->Y0)
            return;
        glEnable(GL_SCISSOR_TEST);
        glScissor(part->X0, part->Y0, part->X1 - part->X0, part->Y1 - part->Y0);
    }
    program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    program.Set("u_source", 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_SCISSOR_TEST);
}

namespace {
// How many texels a blur step of `spread` reads on each side (a bilinear tap reads one further).
int Blur_Reach(float spread) { return static_cast<int>(std::ceil(kOuter_Tap * spread)) + 1; }
}  // namespace

void Bloom_Pass::Blur_Level(Render_Target& from, Render_Target& across, Render_Target& to, float spread,
                            Texels* part) {
    const int reach = Blur_Reach(spread);
    if (part)
        *part = part->Grown(reach, 0, across);
    blur_.Use();
    blur_.Set("u_step", Vec2(spread / from.Width(), 0.0f));
    Pass(blur_, from.Texture(), across, part);
    if (part)
        *part = part->Grown(0, reach, to);
    blur_.Use();
    blur_.Set("u_step", Vec2(0.0f, spread / from.Height()));
    Pass(blur_, across.Texture(), to, part);
}

void Bloom_Pass::Blur(float radius) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    // The parts of each step that can differ from the frame before, in that step's texels.
    Texels near = part_, far;
    Texels* near_part = has_part_ ? &near : nullptr;
    Texels* far_part = has_part_ ? &far : nullptr;
    if (has_part_) {
        // A far texel averages the four near ones under it, read bilinearly: one more around.
        far = Texels{near.X0 / 2, near.Y0 / 2, (near.X1 + 1) / 2, (near.Y1 + 1) / 2}.Grown(2, 2, far_a_);
    }
    downsample_.Use();
    downsample_.Set("u_texel", Vec2(0.5f / glow_.Width(), 0.5f / glow_.Height()));
    Pass(downsample_, glow_.Texture(), far_a_, far_part);
    const float spread = Spread(glow_.Height(), radius);
    Blur_Level(glow_, near_b_, near_a_, spread, near_part);
    Blur_Level(far_a_, far_b_, far_c_, spread, far_part);
    Blur_Level(far_c_, far_d_, far_e_, spread * 1.5f, far_part);
    // The combine reads both levels bilinearly at each halo texel: one texel more of each.
    Texels halo;
    if (has_part_) {
        const Texels n = near.Grown(1, 1, halo_);
        const Texels f = Texels{far.X0 * 2, far.Y0 * 2, far.X1 * 2, far.Y1 * 2}.Grown(2, 2, halo_);
        halo = Texels{std::min(n.X0, f.X0), std::min(n.Y0, f.Y0), std::max(n.X1, f.X1), std::max(n.Y1, f.Y1)};
        glEnable(GL_SCISSOR_TEST);
    }
    halo_.Bind();
    if (has_part_)
        glScissor(halo.X0, halo.Y0, std::max(0, halo.X1 - halo.X0), std::max(0, halo.Y1 - halo.Y0));
    combine_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, near_a_.Texture());
    combine_.Set("u_near", 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, far_e_.Texture());
    combine_.Set("u_far", 1);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    has_part_ = false;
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
