// Particle_Pass: draws every particle system's particles as soft camera-facing discs, blended over the
// scene. Supports: colour and size per particle, alpha blending. Does not support: textured or mesh
// particles.
#pragma once

#include <GLES3/gl3.h>

#include <vector>

#include "backends/gles3/GL_Program.h"
#include "backends/gles3/Scene_Collector.h"
#include "engine/ui/Rect.h"

namespace eng {

class Camera;

class Particle_Pass {
public:
    Particle_Pass() = default;
    ~Particle_Pass();
    Particle_Pass(const Particle_Pass&) = delete;
    Particle_Pass& operator=(const Particle_Pass&) = delete;

    // Makes the buffers and starts compiling the program; Finish_Programs waits for it, false
    // with Problem() on a driver error.
    void Init();
    bool Finish_Programs() { return GL_Program::Finish_All({&program_}, problem_); }
    const std::string& Problem() const { return problem_; }
    // Gathers the particles of `list` as `camera` sees them; once per frame, before Draw.
    void Prepare(const Render_List& list, const Camera& camera);
    // Whether the prepared particles differ from the previous Prepare's (any of them moved, grew,
    // faded, came or went).
    bool Changed() const { return changed_; }
    // Whether any particle is prepared.
    bool Any() const { return !scratch_.empty(); }
    // The part of the logical screen (1080 x 1920 units) the prepared particles cover; empty
    // (Min > Max) without particles. They glow, so the glow view's halo surrounds them.
    const Rect& Screen_Rect() const { return screen_rect_; }
    // Where the prepared particles may draw other pixels than the previous Prepare's: where those
    // were and these are; empty when nothing changed.
    Rect Changed_Rect() const;
    // Where the particles of this Prepare or the previous one are.
    Rect Both_Rects() const;
    // Draws into the bound framebuffer, depth-tested against the meshes, not written; `glow_only`
    // for the glow view's halo.
    void Draw(const Camera& camera, bool glow_only);

private:
    struct Instance {
        Vec4 Center_Size;
        Vec4 Color;
        bool operator==(const Instance&) const = default;
    };
    GL_Program program_;
    GLuint vao_ = 0, corners_ = 0, instances_ = 0;
    std::vector<Instance> scratch_, last_;
    bool changed_ = true;
    Rect screen_rect_, last_screen_rect_;
    std::string problem_;
};

}  // namespace eng
