/*
 * Turns live particles into a flat list of instances on the CPU and draws them as squares with one
 * instanced call. Init comes first, with a GL context current; then each frame Prepare rebuilds
 * the list and its screen box, and Draw uploads that same list. The list and box of the Prepare
 * before are kept, so the change queries compare two frames without touching the GPU.
 */
#include "backends/gles3/Particle_Pass.h"

#include <algorithm>

#include "backends/gles3/Shader_Sources.h"
#include "engine/fx/Particle_System.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene_Object.h"

namespace eng {

Particle_Pass::~Particle_Pass() {
    // GL ignores the name 0, so buffers that Init never made are harmless here.
    glDeleteBuffers(1, &corners_);
    glDeleteBuffers(1, &instances_);
    glDeleteVertexArrays(1, &vao_);
}

void Particle_Pass::Init() {
    program_.Start("particles", shaders::kParticle_Vertex, shaders::kParticle_Fragment);
    // Two triangles of a unit square centred on the origin, so an instance's size is its full
    // width, not a radius.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &corners_);
    glGenBuffers(1, &instances_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), nullptr);
    // Divisor 1 steps this attribute once per instance, while the corners in attribute 0 step per
    // vertex.
    glVertexAttribDivisor(4, 1);
    glEnableVertexAttribArray(5);
    // The offset relies on Color directly following Center_Size in Instance.
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(sizeof(Vec4)));
    glVertexAttribDivisor(5, 1);
    glBindVertexArray(0);
}

void Particle_Pass::Prepare(const Render_List& list, const Camera& camera) {
    // Keeps the previous list for the comparison below and reuses the older one's memory.
    std::swap(scratch_, last_);
    scratch_.clear();
    last_screen_rect_ = screen_rect_;
    // Starts inverted so that the first corner replaces both ends.
    screen_rect_ = Rect{Vec2(1e9f), Vec2(-1e9f)};
    const Mat4 camera_to_world = camera.Object().Local_To_World();
    // Normalized so that a scaled camera object does not resize the particles; Draw must derive
    // the same axes for the box to fit.
    const Vec3 right = glm::normalize(Vec3(camera_to_world[0])),
               up = glm::normalize(Vec3(camera_to_world[1]));
    for (const Particle_System* p : list.Particles) {
        const auto& pos = p->Positions();
        const auto& ages = p->Ages();
        const auto& colors = p->Colors();
        const auto& sizes = p->Sizes();
        const float life = std::max(p->Lifetime, 1e-3f);
        for (size_t i = 0; i < pos.size(); ++i) {
            // Fade and shrink towards the end of life, so particles vanish instead of popping out.
            const float t = std::clamp(ages[i] / life, 0.0f, 1.0f);
            const float fade = 1.0f - t * t;
            Vec4 c = colors[i];
            c.w *= fade;
            // Halfway through life fade is 0.75 and the size factor 0.9; at the end alpha is 0 and
            // the size 60%.
            const float size = sizes[i] * (0.6f + 0.4f * fade);
            scratch_.push_back({Vec4(pos[i], size), c});
            // The disc's four corners, as the vertex shader places them.
            for (const Vec2 corner : {Vec2(-0.5f), Vec2(0.5f, -0.5f), Vec2(0.5f), Vec2(-0.5f, 0.5f)}) {
                const Vec3 s = camera.World_To_Screen(pos[i] + (right * corner.x + up * corner.y) * size);
                if (s.z <= 0.0f) {
                    screen_rect_ = Rect::Screen();  // behind the camera: the projection says nothing
                    break;
                }
                screen_rect_.Min = glm::min(screen_rect_.Min, Vec2(s));
                screen_rect_.Max = glm::max(screen_rect_.Max, Vec2(s));
            }
        }
    }
    // Compares world-space values in order, so camera movement alone does not count as a change.
    changed_ = scratch_ != last_;
}

Rect Particle_Pass::Both_Rects() const {
    // An inverted box from a Prepare without particles drops out of the min and max.
    return Rect{glm::min(screen_rect_.Min, last_screen_rect_.Min),
                glm::max(screen_rect_.Max, last_screen_rect_.Max)};
}

Rect Particle_Pass::Changed_Rect() const { return changed_ ? Both_Rects() : Rect{Vec2(1e9f), Vec2(-1e9f)}; }

void Particle_Pass::Draw(const Camera& camera, bool glow_only) {
    if (scratch_.empty())
        return;
    const Mat4 camera_to_world = camera.Object().Local_To_World();
    program_.Use();
    program_.Set("u_view_projection", camera.Projection_Matrix() * camera.View_Matrix());
    program_.Set("u_right", glm::normalize(Vec3(camera_to_world[0])));
    program_.Set("u_up", glm::normalize(Vec3(camera_to_world[1])));
    program_.Set("u_glow_only", glow_only ? 1.0f : 0.0f);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, scratch_.size() * sizeof(Instance), scratch_.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // Particles test depth but do not write it, so they cannot hide one another; the mask is
    // restored below because it also governs depth clears.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(scratch_.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng
