// Skinned_Mesh_Renderer: shows its mesh deformed by a chain of bone objects (two bones per vertex).
#pragma once

#include <vector>

#include "engine/render/Renderer_Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene_Object.h"

namespace eng {

// Skinning: vertex v with weights (b0, w0), (b1, w1) is shown at
//   w0 * S[b0] * p + w1 * S[b1] * p,  S[i] = Bones[i].Local_To_World() * Bind_Poses[i]
// in WORLD space. The mesh's bind pose i is bone i's world-to-local matrix times the renderer
// object's local-to-world matrix, both taken at bind time, so with the bones as they were bound
// a vertex is shown where the renderer's own transform would put it.
// A bone slot that is empty, destroyed, or has no bind pose uses the renderer's own transform, so
// that vertex stays where an unskinned mesh would show it; bone indices outside the list do the same.
class Skinned_Mesh_Renderer final : public Renderer_Component {
    ENG_COMPONENT(Skinned_Mesh_Renderer)
public:
    // Bone i of the mesh's weights and bind poses.
    std::vector<Ref<Scene_Object>> Bones;
    // The top of the bone chain, for backends that bound or cull the skinned mesh by it.
    Ref<Scene_Object> Root_Bone;
    // A hint to backends that skin only what is on screen: keep this mesh current off screen too.
    bool Update_When_Offscreen = false;

    // S[i] for every bone, in world space, into `out` (resized to Bones.size(); no allocation
    // when `out` already has the capacity). A weight naming a bone at or past out.size() (or a
    // negative one) should use the renderer object's Local_To_World(), as the engine's skinning does.
    void Compute_Skin_Matrices(std::vector<Mat4>& out) const;
    // The skinned position of every mesh vertex in world space, into `out` (resized to the vertex
    // count; no allocation once `out` and this renderer's scratch have grown). Empty without a mesh.
    void Compute_Skinned_Positions(std::vector<Vec3>& out_world) const;
    // The skinned position of one vertex in world space (for look-ups; use the batch call in loops).
    // Throws std::out_of_range for an index outside the mesh (or without a mesh).
    Vec3 Skinned_Position(size_t vertex) const;

private:
    // The columns of an affine matrix without its constant last row.
    struct Affine {
        Affine() = default;
        explicit Affine(const Mat4& m) : X(m[0]), Y(m[1]), Z(m[2]), T(m[3]) {}
        Vec3 Apply(const Vec3& p) const { return X * p.x + Y * p.y + Z * p.z + T; }
        Vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1}, T{0.0f};
    };
    Mat4 Skin_Matrix(size_t bone, const Mat4& fallback) const;
    mutable std::vector<Affine> skin_;  // scratch of Compute_Skinned_Positions
};

}  // namespace eng
