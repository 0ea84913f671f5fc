// Mesh_Pass: draws mesh and skinned-mesh renderers, lit: opaque near to far, then translucent far to near.
// Supports: per-pixel ("Standard") and per-vertex ("Matte") lighting by up to four directional lights with
// ambient (a default key light without Light components), vertex colours, emission for the glow view, two-bone CPU skinning. Does not support: mesh textures,
// shadows, GPU skinning.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "backends/gles3/GL_Program.h"
#include "backends/gles3/Scene_Collector.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Rect.h"

namespace eng {

class Camera;
class Component;
class Renderer_Component;

class Mesh_Pass {
public:
    Mesh_Pass() = default;
    ~Mesh_Pass();
    Mesh_Pass(const Mesh_Pass&) = delete;
    Mesh_Pass& operator=(const Mesh_Pass&) = delete;

    // Compiles the programs; false with Problem() on a driver error.
    bool Init();
    const std::string& Problem() const { return problem_; }

    // Uploads and skins what `list` holds and sorts it for `camera`; once per frame, before Draw.
    void Prepare(const Render_List& list, const Camera& camera);
    // Draws the prepared meshes into the bound framebuffer: lit, or (`glow_only`) only their
    // emitted light, for the glow view's halo.
    void Draw(const Camera& camera, bool glow_only);

    // The part of the logical screen (1080 x 1920 units) that the prepared meshes' emitted light
    // covers; empty (Min > Max) when nothing glows. The glow view adds its halo only around it.
    const Rect& Glow_Screen_Rect() const { return glow_rect_; }

    // GPU buffers currently held (one set per renderer seen recently).
    size_t Cached_Buffers() const { return buffers_.size(); }

private:
    struct Buffers {
        GLuint Vao = 0, Positions = 0, Normals = 0, Colors = 0, Indices = 0;
        GLsizei Index_Count = 0;
        std::weak_ptr<Mesh> Source;
        uint64_t Version = ~0ull;
        uint64_t Last_Frame = 0;
    };
    struct Draw_Item {
        const Renderer_Component* Renderer;
        Buffers* Gpu;
        Mat4 Model;
        float Depth;
    };

    void Add_Glow_Bounds(const Camera& camera, const Vec3& min, const Vec3& max);
    Buffers* Prepare(const Renderer_Component& r, const Mesh& mesh, const std::shared_ptr<Mesh>& shared,
                     bool skinned);
    void Upload_Static(Buffers& b, const Mesh& mesh, bool skinned);
    void Upload_Skinned(Buffers& b, const Skinned_Mesh_Renderer& r, const Mesh& mesh);
    void Set_Lights(GL_Program& program);
    void Draw_Item_Now(const Draw_Item& item);
    void Release(Buffers& b);
    void Collect_Garbage();

    GL_Program program_;  // "Standard" and "Unlit": lit per pixel
    GL_Program matte_;    // "Matte": lit per vertex
    GL_Program* bound_ = nullptr;
    std::unordered_map<const Component*, Buffers> buffers_;
    std::vector<Draw_Item> opaque_, translucent_;
    std::vector<Mat4> skin_;
    std::vector<Vec3> skinned_positions_, skinned_normals_;
    std::vector<Vec3> default_normals_;
    std::vector<Color32> default_colors_;
    uint64_t frame_ = 0;
    Rect glow_rect_;
    const Render_List* list_ = nullptr;
    std::string problem_;
};

}  // namespace eng
