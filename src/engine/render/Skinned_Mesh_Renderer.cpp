/*
 * Deforms a mesh by its bones and gives vertex positions in world space. Skin_Matrix makes one
 * bone's matrix or returns the renderer's own transform, and the other methods build on it. The
 * batch call computes each bone's matrix once and reuses it for all vertices, while
 * Skinned_Position works out just the two it needs.
 */
#include "engine/render/Skinned_Mesh_Renderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/render/Render_Fields.h"

namespace eng {

void Skinned_Mesh_Renderer::Describe(Field_List<Skinned_Mesh_Renderer>& f) {
    f.Include_Base<Renderer_Component>();
    f("Bones", &Skinned_Mesh_Renderer::Bones);
    f("Root_Bone", &Skinned_Mesh_Renderer::Root_Bone);
    f("Update_When_Offscreen", &Skinned_Mesh_Renderer::Update_When_Offscreen);
}
ENG_REGISTER_COMPONENT(Skinned_Mesh_Renderer);

// The bone list and the bind poses can differ in length, so the index is checked against both
// before either is read.
Mat4 Skinned_Mesh_Renderer::Skin_Matrix(size_t bone, const Mat4& fallback) const {
    if (!Shared_Mesh || bone >= Bones.size() || bone >= Shared_Mesh->Bind_Poses().size())
        return fallback;
    const Scene_Object* node = Bones[bone].Get();
    if (!node)
        return fallback;
    // The bind pose takes a vertex into the bone's space, then the bone's current transform takes
    // it to the world. The renderer's present transform plays no part, so moving it without its
    // bones leaves these vertices in place.
    return node->Local_To_World() * Shared_Mesh->Bind_Poses()[bone];
}

void Skinned_Mesh_Renderer::Compute_Skin_Matrices(std::vector<Mat4>& out) const {
    const Mat4& own = Object().Local_To_World();
    out.resize(Bones.size());
    for (size_t i = 0; i < Bones.size(); ++i) out[i] = Skin_Matrix(i, own);
}

void Skinned_Mesh_Renderer::Compute_Skinned_Positions(std::vector<Vec3>& out_world) const {
    if (!Shared_Mesh) {
        out_world.clear();
        return;
    }
    const Mat4& own = Object().Local_To_World();
    const std::vector<Vec3>& positions = Shared_Mesh->Positions();
    const std::vector<Bone_Weight>& weights = Shared_Mesh->Bone_Weights();
    const size_t n = positions.size();
    out_world.resize(n);
    if (weights.size() != n) {
        // Without one weight record per vertex the mesh cannot be skinned: show it unskinned.
        for (size_t v = 0; v < n; ++v) out_world[v] = Vec3(own * Vec4(positions[v], 1.0f));
        return;
    }
    // Skin matrices are affine, so only their three upper rows matter; the last slot is the
    // fallback for bone indices outside the list.
    const size_t bones = Bones.size();
    // This scratch is written from a const method, so two threads must not run it on the same
    // renderer at once.
    skin_.resize(bones + 1);
    for (size_t i = 0; i < bones; ++i) skin_[i] = Affine(Skin_Matrix(i, own));
    skin_[bones] = Affine(own);
    const Affine* skin = skin_.data();
    for (size_t v = 0; v < n; ++v) {
        const Bone_Weight& w = weights[v];
        // A negative index wraps to a huge size_t and so takes the fallback too.
        const auto i0 = std::min(static_cast<size_t>(w.Bone_Index0), bones);
        // With two bones, indices 7 and -1 both clamp to slot 2, the fallback.
        const auto i1 = std::min(static_cast<size_t>(w.Bone_Index1), bones);
        const Vec3& p = positions[v];
        // Weights are used as given, translation included: a pair summing to 0.75 pulls the vertex
        // a quarter of the way to the world origin.
        out_world[v] = skin[i0].Apply(p) * w.Weight0 + skin[i1].Apply(p) * w.Weight1;
    }
}

Vec3 Skinned_Mesh_Renderer::Skinned_Position(size_t vertex) const {
    const Mat4& own = Object().Local_To_World();
    if (!Shared_Mesh || vertex >= Shared_Mesh->Vertex_Count())
        throw std::out_of_range("Skinned_Mesh_Renderer on '" + Object().Name() + "': no vertex " +
                                std::to_string(vertex));
    const Vec4 p(Shared_Mesh->Positions()[vertex], 1.0f);
    if (Shared_Mesh->Bone_Weights().size() != Shared_Mesh->Vertex_Count())
        return Vec3(own * p);
    const Bone_Weight& w = Shared_Mesh->Bone_Weights()[vertex];
    // A negative index becomes a huge one here, fails the bounds check in Skin_Matrix and yields
    // own.
    const Mat4 m0 = Skin_Matrix(static_cast<size_t>(w.Bone_Index0), own);
    const Mat4 m1 = Skin_Matrix(static_cast<size_t>(w.Bone_Index1), own);
    return Vec3((m0 * p) * w.Weight0 + (m1 * p) * w.Weight1);
}

}  // namespace eng
