// Mesh_Pass: draws mesh and skinned-mesh renderers, lit: opaque near to far, then translucent far to near.
// Supports: per-pixel ("Standard") and per-vertex ("Matte") lighting by up to four directional lights with
// ambient (a default key light without Light components), vertex colours, emission for the glow view, two-bone CPU skinning. Does not support: mesh textures,
// shadows, GPU skinning.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "backends/gles3/Cpu_Skinning.h"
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

    // Starts compiling the programs; Finish_Programs waits for them, false with Problem() on a
    // driver error.
    void Init();
    bool Finish_Programs() { return GL_Program::Finish_All({&program_, &matte_}, problem_); }
    const std::string& Problem() const { return problem_; }

    // Uploads and skins what `list` holds and sorts it for `camera`; once per frame, before Draw.
    void Prepare(const Render_List& list, const Camera& camera);
    // Which of the prepared meshes a Draw draws: all of them, the settled layer's, or the rest
    // (which, drawn over the layer's picture and depth, completes the picture of all of them).
    enum class e_Set { All, Layer, Rest };
    // Draws the prepared meshes into the bound framebuffer: lit, or (`glow_only`) only their
    // emitted light, for the glow view's halo. With `only` (logical units), the meshes that
    // cannot reach into it are left out: for a draw under a scissor around it.
    void Draw(const Camera& camera, bool glow_only, e_Set set = e_Set::All, const Rect* only = nullptr);

    // The settled layer: the opaque meshes that have not changed for a while, seen from a camera
    // and lights that have not either. A number that changes whenever the layer does (another
    // mesh in it, one of them changed, or gone, or the view changed); 0 when there is none.
    // While the number stays, a picture of the layer drawn once stays exact.
    uint64_t Layer() const { return layer_; }
    // Off, there is never a layer (to compare pictures drawn without one).
    void Set_Layer_Enabled(bool enabled) { layer_enabled_ = enabled; }

    // The part of the logical screen (1080 x 1920 units) that the prepared meshes' emitted light
    // covers; empty (Min > Max) when nothing glows. The glow view adds its halo only around it.
    const Rect& Glow_Screen_Rect() const { return glow_rect_; }

    // Whether the prepared picture differs from the one the previous Prepare described (the
    // camera, the lights, which meshes are drawn, where, with what vertices and materials). When
    // false, a picture drawn from the previous Prepare is still exact and need not be drawn again.
    bool Changed() const { return changed_; }
    // The part of the logical screen where the prepared picture may differ from the previous
    // Prepare's: where each mesh that changed, came or went was drawn and is; empty (Min > Max)
    // when none did, the whole screen when the view changed or the others' order did. Outside
    // it, a picture drawn from the previous Prepare is exact.
    const Rect& Changed_Rect() const { return changed_rect_; }
    // The part of Changed_Rect where the emitted light may differ (what the glow view's halo is
    // made from): where a glowing mesh changed, came or went, and where another one did over a
    // glowing one. Everywhere else that light is black in both pictures.
    const Rect& Glow_Changed_Rect() const { return glow_changed_rect_; }

    // GPU buffers currently held (one set per renderer seen recently).
    size_t Cached_Buffers() const { return buffers_.size(); }
    // Skinned meshes whose vertices were skinned again by the last Prepare (the others kept last
    // frame's, their bones and mesh being unchanged).
    size_t Skinned_Last_Frame() const { return skinned_last_frame_; }

private:
    struct Buffers {
        GLuint Vao = 0, Positions = 0, Normals = 0, Color_Buffer = 0, Indices = 0;
        GLsizei Index_Count = 0;
        std::weak_ptr<Mesh> Source;
        uint64_t Version = ~0ull, Shape_Version = ~0ull;
        uint64_t Last_Frame = 0;
        // Serials of the last upload into these buffers and of the last one of the shape
        // (positions, normals, triangles), unique across every set of buffers.
        uint64_t Upload = 0, Shape_Upload = 0;
        std::vector<Color32> Colors;  // as last uploaded
        // What the skinned vertices were made from, and their world box and centre.
        std::vector<Mat4> Skin;
        Mat4 Skin_Root{0.0f};
        uint64_t Skin_Shape = 0;
        Vec3 Centre{0.0f};
        // The box around the vertices as uploaded, where the draw's model matrix maps from: the
        // mesh's own space, or the world for skinned vertices.
        Vec3 Lo{0.0f}, Hi{0.0f};
    };
    // Everything a draw takes from its renderer: equal keys draw equal pixels.
    struct Item_Key {
        const Renderer_Component* Renderer = nullptr;
        uint64_t Upload = 0;
        Mat4 Model{1.0f};
        Color Base{1.0f};
        Color Emission{0.0f};
        int Program = 0;  // 0 per pixel, 1 per vertex ("Matte")
        bool Vertex_Colors = false;
        bool Lit = true;
        bool operator==(const Item_Key&) const = default;
    };
    // What every draw shares: the camera and the lights.
    struct View_Key {
        Mat4 View_Projection{1.0f};
        Vec3 Eye{0.0f};
        Vec3 Ambient{0.0f};
        int Light_Count = 0;
        Vec3 Directions[4] = {};
        Vec3 Colors[4] = {};
        bool operator==(const View_Key&) const = default;
    };
    // How long an opaque renderer's draw has stayed the same, and whether it is in the layer.
    struct History {
        Item_Key Key;
        uint64_t Frame = 0;   // the last frame it was drawn in
        int Same_Frames = 0;  // consecutive frames before that one it was drawn with Key
        uint64_t Layer = 0;   // the layer it was put in with Key; 0 for none
    };
    struct Draw_Item {
        Item_Key Key;
        Buffers* Gpu = nullptr;
        float Depth = 0.0f;
        History* Past = nullptr;  // opaque items only
        bool In_Layer = false;
        bool Clear = false;  // translucent
        Rect Screen;         // where on the logical screen it can draw
        bool Glows() const { return Key.Emission.x > 0.0f || Key.Emission.y > 0.0f || Key.Emission.z > 0.0f; }
    };
    // What a renderer was last drawn with, and where on the screen, to tell what a frame changed.
    struct Drawn {
        Item_Key Key;
        Rect Screen;
        uint64_t Frame = 0;  // the Prepare it was last drawn in
        size_t Order = 0;    // its place in that Prepare's drawing order
        bool Clear = false;
        bool Glows = false;
    };

    void Add_Glow_Bounds(const Camera& camera, const Vec3& min, const Vec3& max);
    Buffers* Prepare(const Renderer_Component& r, const Mesh& mesh, const std::shared_ptr<Mesh>& shared,
                     bool skinned);
    void Upload_Static(Buffers& b, const Mesh& mesh, bool skinned, bool shape);
    void Upload_Skinned(Buffers& b, const Skinned_Mesh_Renderer& r, const Mesh& mesh);
    void Gather_Lights(const Render_List& list);
    void Update_Layer();
    void Find_Changed_Rect(const Camera& camera, bool same_view);
    void Draw_Items(const std::vector<Draw_Item>& items, e_Set set, const Rect* only);
    static Rect Screen_Box(const Camera& camera, const Draw_Item& item);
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
    Cpu_Skinning skinning_;
    std::vector<Vec3> default_normals_;
    std::vector<Color32> default_colors_;
    uint64_t frame_ = 0;
    uint64_t uploads_ = 0;
    size_t skinned_last_frame_ = 0;
    View_Key view_, last_view_;
    std::vector<Item_Key> keys_, last_keys_;
    bool changed_ = true;
    std::unordered_map<const Renderer_Component*, History> history_;
    uint64_t layer_ = 0, layers_made_ = 0;
    size_t layer_size_ = 0;
    int view_same_frames_ = 0;
    bool layer_enabled_ = true;
    Rect glow_rect_;
    std::unordered_map<const Renderer_Component*, Drawn> drawn_;
    Rect changed_rect_, glow_changed_rect_;
    std::vector<Rect> dark_changes_;  // boxes of changes to meshes that do not glow, old and new
    const Render_List* list_ = nullptr;
    std::string problem_;
};

}  // namespace eng
