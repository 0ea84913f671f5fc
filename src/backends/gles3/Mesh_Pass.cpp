#include "backends/gles3/Mesh_Pass.h"

#include <algorithm>

#include "backends/gles3/Screen_Area.h"
#include "backends/gles3/Shader_Sources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/scene/Scene_Object.h"

namespace eng {

namespace {

// The key light of a scene that has no Light component: from the upper left, in front.
const Vec3 kDefault_Light_Direction = glm::normalize(Vec3(0.35f, -0.6f, 0.7f));
const Vec3 kDefault_Light_Color{1.0f, 0.96f, 0.9f};
const Vec3 kDefault_Ambient{0.32f, 0.3f, 0.36f};
// What a room with its lights off still shows: enough to make out shapes around the neon.
const Vec3 kDark_Ambient{0.12f, 0.11f, 0.15f};

constexpr GLuint kPosition = 0, kNormal = 1, kColor = 3;

// Frames a mesh (and the view) must stay the same before it joins the settled layer: long enough
// that a tool or tube at rest for a moment does not make the layer drawn again and again.
constexpr int kSettle_Frames = 30;

}  // namespace

Mesh_Pass::~Mesh_Pass() {
    for (auto& [key, b] : buffers_) Release(b);
}

void Mesh_Pass::Init() {
    program_.Start("mesh", shaders::kMesh_Vertex, shaders::kMesh_Fragment);
    matte_.Start("matte mesh", shaders::kMatte_Vertex, shaders::kMatte_Fragment);
}

void Mesh_Pass::Release(Buffers& b) {
    GLuint vbos[] = {b.Positions, b.Normals, b.Color_Buffer, b.Indices};
    glDeleteBuffers(4, vbos);
    glDeleteVertexArrays(1, &b.Vao);
    b = Buffers{};
}

Mesh_Pass::Buffers* Mesh_Pass::Prepare(const Renderer_Component& r, const Mesh& mesh,
                                       const std::shared_ptr<Mesh>& shared, bool skinned) {
    if (mesh.Triangles().empty() || !mesh.Is_Valid())
        return nullptr;
    Buffers& b = buffers_[&r];
    if (!b.Vao) {
        glGenVertexArrays(1, &b.Vao);
        GLuint vbos[4];
        glGenBuffers(4, vbos);
        b.Positions = vbos[0];
        b.Normals = vbos[1];
        b.Color_Buffer = vbos[2];
        b.Indices = vbos[3];
        glBindVertexArray(b.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.Positions);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, b.Normals);
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, b.Color_Buffer);
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.Indices);
        glBindVertexArray(0);
    }
    // A renderer pointer can be reused by a new renderer, so the mesh identity is checked too.
    const bool same_source = b.Source.lock() == shared;
    if (!same_source || b.Version != mesh.Version()) {
        const bool shape = !same_source || b.Shape_Version != mesh.Shape_Version();
        // The glass is recoloured every frame it cools, mostly with the colours it had.
        if (shape || mesh.Colors() != b.Colors) {
            Upload_Static(b, mesh, skinned, shape);
            b.Upload = ++uploads_;
            if (shape)
                b.Shape_Upload = b.Upload;
        }
        b.Source = shared;
        b.Version = mesh.Version();
        b.Shape_Version = mesh.Shape_Version();
    }
    b.Last_Frame = frame_;
    return &b;
}

void Mesh_Pass::Upload_Static(Buffers& b, const Mesh& mesh, bool skinned, bool shape) {
    const size_t n = mesh.Vertex_Count();
    glBindVertexArray(b.Vao);
    if (!skinned && shape) {
        // The mesh's own bounds may be stale (they are set, not derived): the box the pixels can
        // change in is taken from the vertices themselves.
        b.Lo = Vec3(1e9f);
        b.Hi = Vec3(-1e9f);
        for (const Vec3& p : mesh.Positions()) {
            b.Lo = glm::min(b.Lo, p);
            b.Hi = glm::max(b.Hi, p);
        }
        glBindBuffer(GL_ARRAY_BUFFER, b.Positions);
        glBufferData(GL_ARRAY_BUFFER, n * sizeof(Vec3), mesh.Positions().data(), GL_STATIC_DRAW);
        const std::vector<Vec3>* normals = &mesh.Normals();
        if (normals->size() != n) {
            default_normals_.assign(n, Vec3(0.0f, 0.0f, -1.0f));
            normals = &default_normals_;
        }
        glBindBuffer(GL_ARRAY_BUFFER, b.Normals);
        glBufferData(GL_ARRAY_BUFFER, n * sizeof(Vec3), normals->data(), GL_STATIC_DRAW);
    }
    const std::vector<Color32>* colors = &mesh.Colors();
    if (colors->size() != n) {
        default_colors_.assign(n, Color32(255, 255, 255, 255));
        colors = &default_colors_;
    }
    glBindBuffer(GL_ARRAY_BUFFER, b.Color_Buffer);
    glBufferData(GL_ARRAY_BUFFER, n * sizeof(Color32), colors->data(), GL_DYNAMIC_DRAW);
    b.Colors = mesh.Colors();
    if (shape) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.Triangles().size() * sizeof(uint32_t),
                     mesh.Triangles().data(), GL_STATIC_DRAW);
        b.Index_Count = static_cast<GLsizei>(mesh.Triangles().size());
    }
    glBindVertexArray(0);
}

// A tube that did not move keeps last frame's vertices: most frames bend nothing.
void Mesh_Pass::Upload_Skinned(Buffers& b, const Skinned_Mesh_Renderer& r, const Mesh& mesh) {
    r.Compute_Skin_Matrices(skin_);
    const Mat4 fallback = r.Object().Local_To_World();
    if (b.Skin_Shape == b.Shape_Upload && b.Skin_Root == fallback && b.Skin == skin_)
        return;
    ++skinned_last_frame_;
    skinning_.Pose(mesh, skin_, fallback);
    const size_t n = mesh.Vertex_Count();
    glBindBuffer(GL_ARRAY_BUFFER, b.Positions);
    glBufferData(GL_ARRAY_BUFFER, n * sizeof(Vec3), skinning_.Positions().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, b.Normals);
    glBufferData(GL_ARRAY_BUFFER, n * sizeof(Vec3), skinning_.Normals().data(), GL_STREAM_DRAW);
    b.Skin = skin_;
    b.Skin_Root = fallback;
    b.Upload = ++uploads_;
    b.Skin_Shape = b.Shape_Upload;
    b.Centre = skinning_.Centre();
    b.Lo = skinning_.Lo();
    b.Hi = skinning_.Hi();
}

void Mesh_Pass::Gather_Lights(const Render_List& list) {
    View_Key& v = view_;
    std::fill(std::begin(v.Directions), std::end(v.Directions), Vec3(0.0f));
    std::fill(std::begin(v.Colors), std::end(v.Colors), Vec3(0.0f));
    v.Light_Count = 0;
    v.Ambient = kDark_Ambient;
    if (!list.Any_Light_Component) {
        v.Directions[0] = kDefault_Light_Direction;
        v.Colors[0] = kDefault_Light_Color;
        v.Light_Count = 1;
        v.Ambient = kDefault_Ambient;
        return;
    }
    for (const Light* l : list.Lights) {
        v.Ambient += Vec3(l->Color) * l->Ambient;
        if (v.Light_Count == 4)
            continue;
        v.Directions[v.Light_Count] = l->Direction();
        v.Colors[v.Light_Count] = Vec3(l->Color) * l->Intensity;
        ++v.Light_Count;
    }
}

void Mesh_Pass::Set_Lights(GL_Program& program) {
    program.Set("u_ambient", view_.Ambient);
    program.Set("u_light_count", view_.Light_Count);
    glUniform3fv(program.Uniform("u_light_direction"), 4, &view_.Directions[0].x);
    glUniform3fv(program.Uniform("u_light_color"), 4, &view_.Colors[0].x);
}

void Mesh_Pass::Draw_Item_Now(const Draw_Item& item) {
    const Item_Key& k = item.Key;
    GL_Program& program = k.Program == 1 ? matte_ : program_;
    if (&program != bound_) {
        program.Use();
        bound_ = &program;
    }
    program.Set("u_model", k.Model);
    program.Set("u_normal_matrix", glm::transpose(glm::inverse(k.Model)));
    program.Set("u_color", k.Base);
    program.Set("u_use_vertex_colors", k.Vertex_Colors ? 1.0f : 0.0f);
    program.Set("u_emission", Vec3(k.Emission));
    if (&program == &program_)
        program.Set("u_lit", k.Lit ? 1.0f : 0.0f);
    glBindVertexArray(item.Gpu->Vao);
    glDrawElements(GL_TRIANGLES, item.Gpu->Index_Count, GL_UNSIGNED_INT, nullptr);
}

void Mesh_Pass::Add_Glow_Bounds(const Camera& camera, const Vec3& min, const Vec3& max) {
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                     (corner & 4) ? max.z : min.z);
        const Vec3 s = camera.World_To_Screen(p);
        if (s.z <= 0.0f) {
            // Behind the camera: the projection says nothing, so the whole screen may glow.
            glow_rect_ = Rect::Screen();
            return;
        }
        glow_rect_.Min = glm::min(glow_rect_.Min, Vec2(s));
        glow_rect_.Max = glm::max(glow_rect_.Max, Vec2(s));
    }
}

void Mesh_Pass::Prepare(const Render_List& list, const Camera& camera) {
    ++frame_;
    skinned_last_frame_ = 0;
    list_ = &list;
    opaque_.clear();
    translucent_.clear();
    glow_rect_ = Rect{Vec2(1e9f), Vec2(-1e9f)};
    const Vec3 eye = camera.Object().Position();
    view_.View_Projection = camera.Projection_Matrix() * camera.View_Matrix();
    view_.Eye = eye;
    Gather_Lights(list);
    auto glows = [](const Renderer_Component& r) {
        return r.Shared_Material && glm::length(Vec3(r.Shared_Material->Effective_Emission())) > 0.0f;
    };
    auto add = [&](const Renderer_Component& r, Buffers* b, const Mat4& model, const Vec3& centre) {
        static const Material kDefault_Material("Default");
        const Material& m = r.Shared_Material ? *r.Shared_Material : kDefault_Material;
        Item_Key key;
        key.Renderer = &r;
        key.Upload = b->Upload;
        key.Model = model;
        key.Base = m.Color;
        key.Emission = m.Effective_Emission();
        key.Program = m.Shader == "Matte" ? 1 : 0;
        key.Vertex_Colors = m.Use_Vertex_Colors;
        key.Lit = m.Shader != "Unlit";
        const bool clear = m.Transparent || m.Color.w < 1.0f;
        Draw_Item item;
        item.Key = key;
        item.Gpu = b;
        item.Depth = glm::length(centre - eye);
        item.Clear = clear;
        if (!clear) {
            History& h = history_[&r];
            if (h.Frame + 1 == frame_ && h.Key == key) {
                h.Same_Frames = std::min(h.Same_Frames + 1, kSettle_Frames + 1);
            } else {
                h.Key = key;
                h.Same_Frames = 0;
                h.Layer = 0;
            }
            h.Frame = frame_;
            item.Past = &h;
        }
        (clear ? translucent_ : opaque_).push_back(item);
    };
    for (const Mesh_Renderer* r : list.Meshes) {
        if (!r->Shared_Mesh)
            continue;
        Buffers* b = Prepare(*r, *r->Shared_Mesh, r->Shared_Mesh, false);
        if (!b)
            continue;
        const Mat4 model = r->Object().Local_To_World();
        add(*r, b, model, Vec3(model * Vec4(r->Shared_Mesh->Get_Bounds().Center, 1.0f)));
        if (glows(*r)) {
            // The world box of the box around its vertices (its own bounds may be stale): the
            // eight corners, transformed.
            Vec3 lo(1e9f), hi(-1e9f);
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 p((corner & 1) ? b->Hi.x : b->Lo.x, (corner & 2) ? b->Hi.y : b->Lo.y,
                             (corner & 4) ? b->Hi.z : b->Lo.z);
                const Vec3 w(model * Vec4(p, 1.0f));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            Add_Glow_Bounds(camera, lo, hi);
        }
    }
    for (const Skinned_Mesh_Renderer* r : list.Skinned) {
        if (!r->Shared_Mesh)
            continue;
        Buffers* b = Prepare(*r, *r->Shared_Mesh, r->Shared_Mesh, true);
        if (!b || r->Shared_Mesh->Vertex_Count() == 0)
            continue;
        Upload_Skinned(*b, *r, *r->Shared_Mesh);
        add(*r, b, Mat4(1.0f), b->Centre);
        if (glows(*r))
            Add_Glow_Bounds(camera, b->Lo, b->Hi);
    }
    std::sort(translucent_.begin(), translucent_.end(),
              [](const Draw_Item& a, const Draw_Item& b) { return a.Depth > b.Depth; });
    // Opaque meshes near to far: the depth test then spares the wall behind the bench and the
    // board the shading of pixels that are covered anyway.
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const Draw_Item& a, const Draw_Item& b) { return a.Depth < b.Depth; });
    // The picture is the same as last frame's when every draw, in its order, is.
    keys_.clear();
    for (const auto* items : {&opaque_, &translucent_})
        for (const Draw_Item& item : *items) keys_.push_back(item.Key);
    keys_.push_back(Item_Key{});  // where the opaque list ends does not show otherwise
    keys_.back().Upload = opaque_.size();
    changed_ = !(keys_ == last_keys_ && view_ == last_view_);
    Find_Changed_Rect(camera, view_ == last_view_);
    view_same_frames_ = view_ == last_view_ ? std::min(view_same_frames_ + 1, kSettle_Frames + 1) : 0;
    std::swap(keys_, last_keys_);
    last_view_ = view_;
    Update_Layer();
    Collect_Garbage();
}

Rect Mesh_Pass::Screen_Box(const Camera& camera, const Draw_Item& item) {
    const Vec3 &lo = item.Gpu->Lo, &hi = item.Gpu->Hi;
    Rect r = Screen_Area::Nothing();
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const Vec3 s = camera.World_To_Screen(Vec3(item.Key.Model * Vec4(p, 1.0f)));
        if (s.z <= 0.0f)
            return Rect::Screen();  // behind the camera: the projection says nothing
        r.Min = glm::min(r.Min, Vec2(s));
        r.Max = glm::max(r.Max, Vec2(s));
    }
    return r;
}

void Mesh_Pass::Find_Changed_Rect(const Camera& camera, bool same_view) {
    changed_rect_ = glow_changed_rect_ = Screen_Area::Nothing();
    dark_changes_.clear();
    // A change shows in the emitted light where the mesh glows, or where it covers one that does.
    const auto changed = [&](const Rect& box, bool glows) {
        Screen_Area::Grow(changed_rect_, box);
        if (glows)
            Screen_Area::Grow(glow_changed_rect_, box);
        else
            dark_changes_.push_back(box);
    };
    // Under another view every pixel may differ; the boxes are not worth working out.
    bool whole = !same_view;
    size_t order = 0, last_order = 0;
    bool any_kept = false;
    for (auto* items : {&opaque_, &translucent_})
        for (Draw_Item& item : *items) {
            Drawn& d = drawn_[item.Key.Renderer];
            const bool was_drawn = d.Frame + 1 == frame_;
            if (was_drawn && d.Key == item.Key && d.Clear == item.Clear) {
                // An unchanged draw whose place among the other unchanged ones moved may now
                // cover them or be covered where they overlap, anywhere.
                whole = whole || (any_kept && d.Order < last_order);
                any_kept = true;
                last_order = d.Order;
            } else if (!whole) {
                if (was_drawn)
                    changed(d.Screen, d.Glows);
                d.Screen = Screen_Box(camera, item);
                changed(d.Screen, item.Glows());
            } else {
                d.Screen = Screen_Box(camera, item);
            }
            item.Screen = d.Screen;
            d.Key = item.Key;
            d.Clear = item.Clear;
            d.Glows = item.Glows();
            d.Frame = frame_;
            d.Order = order++;
        }
    // Draws gone since the previous Prepare leave what was under them.
    for (auto it = drawn_.begin(); it != drawn_.end();) {
        if (it->second.Frame == frame_) {
            ++it;
            continue;
        }
        if (it->second.Frame + 1 == frame_)
            changed(it->second.Screen, it->second.Glows);
        it = drawn_.erase(it);
    }
    if (whole) {
        changed_rect_ = glow_changed_rect_ = Rect::Screen();
        return;
    }
    // The glowing meshes' boxes of before are this frame's, or already counted as changed.
    for (const Rect& dark : dark_changes_)
        for (const auto* items : {&opaque_, &translucent_})
            for (const Draw_Item& item : *items)
                if (item.Glows())
                    Screen_Area::Grow(glow_changed_rect_, Screen_Area::Overlap(dark, item.Screen));
}

void Mesh_Pass::Update_Layer() {
    if (!layer_enabled_ || view_same_frames_ < kSettle_Frames) {
        layer_ = 0;
        return;
    }
    // The layer stays while every mesh in it is drawn as it was; a mesh that has just settled
    // makes a new one, so that a scene coming to rest ends with all of it in the layer.
    size_t kept = 0;
    bool settled = false;
    for (const Draw_Item& item : opaque_) {
        kept += layer_ != 0 && item.Past->Layer == layer_;
        settled = settled || item.Past->Same_Frames == kSettle_Frames;
    }
    if (layer_ == 0 || kept != layer_size_ || settled) {
        layer_ = ++layers_made_;
        layer_size_ = 0;
        for (const Draw_Item& item : opaque_)
            if (item.Past->Same_Frames >= kSettle_Frames) {
                item.Past->Layer = layer_;
                ++layer_size_;
            }
        if (layer_size_ == 0)
            layer_ = 0;
    }
    for (Draw_Item& item : opaque_) item.In_Layer = layer_ != 0 && item.Past->Layer == layer_;
}

void Mesh_Pass::Draw(const Camera& camera, bool glow_only, e_Set set, const Rect* only) {
    if (!list_)
        return;
    for (GL_Program* program : {&matte_, &program_}) {
        program->Use();
        program->Set("u_view_projection", view_.View_Projection);
        program->Set("u_camera_position", view_.Eye);
        program->Set("u_glow_only", glow_only ? 1.0f : 0.0f);
        Set_Lights(*program);
    }
    bound_ = &program_;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    Draw_Items(opaque_, set, only);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (set != e_Set::Layer)
        Draw_Items(translucent_, e_Set::All, only);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    (void)camera;
}

void Mesh_Pass::Draw_Items(const std::vector<Draw_Item>& items, e_Set set, const Rect* only) {
    for (const Draw_Item& item : items) {
        if (set != e_Set::All && item.In_Layer != (set == e_Set::Layer))
            continue;
        // Its box lies wholly outside, by more than the projection's rounding: none of its pixels
        // could pass the scissor.
        constexpr float kSlack = 4.0f;
        if (only && (item.Screen.Max.x < only->Min.x - kSlack || item.Screen.Min.x > only->Max.x + kSlack ||
                     item.Screen.Max.y < only->Min.y - kSlack || item.Screen.Min.y > only->Max.y + kSlack))
            continue;
        Draw_Item_Now(item);
    }
}

void Mesh_Pass::Collect_Garbage() {
    for (auto it = history_.begin(); it != history_.end();)
        it = frame_ - it->second.Frame > 120 ? history_.erase(it) : std::next(it);
    // Buffers of renderers not drawn for a while (destroyed or hidden) are given back.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (frame_ - it->second.Last_Frame > 120) {
            Release(it->second);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
