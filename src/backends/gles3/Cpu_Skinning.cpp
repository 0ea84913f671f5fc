/*
 * Blends up to two bone matrices per vertex, applies the blend to position and normal, and gathers
 * the mean and box corners in the same loop.
 */
#include "backends/gles3/Cpu_Skinning.h"

namespace eng {

void Cpu_Skinning::Pose(const Mesh& mesh, const std::vector<Mat4>& skin, const Mat4& fallback) {
    const size_t n = mesh.Vertex_Count();
    positions_.resize(n);
    normals_.resize(n);
    const auto& positions = mesh.Positions();
    const auto& normals = mesh.Normals();
    const auto& weights = mesh.Bone_Weights();
    const bool has_normals = normals.size() == n;
    const bool has_weights = weights.size() == n;
    auto matrix = [&](int bone) -> const Mat4& {
        return bone >= 0 && static_cast<size_t>(bone) < skin.size() ? skin[bone] : fallback;
    };
    Vec3 centre(0.0f), lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < n; ++i) {
        Mat4 m = fallback;
        if (has_weights) {
            const Bone_Weight& w = weights[i];
            // Weights are used as given, not normalised: with 0.75 and 0.25 the blend keeps its
            // scale, while a sum below 1 would shrink it.
            m = matrix(w.Bone_Index0) * w.Weight0;
            if (w.Weight1 != 0.0f)
                m += matrix(w.Bone_Index1) * w.Weight1;
        }
        const Vec3 p(m * Vec4(positions[i], 1.0f));
        positions_[i] = p;
        normals_[i] = has_normals ? Vec3(m * Vec4(normals[i], 0.0f)) : Vec3(0.0f, 0.0f, -1.0f);
        centre += p;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    centre_ = n > 0 ? centre / static_cast<float>(n) : Vec3(0.0f);
    // Without vertices these stay at 1e9 and -1e9, an inverted box, though the centre is zero.
    lo_ = lo;
    hi_ = hi;
}

}  // namespace eng
