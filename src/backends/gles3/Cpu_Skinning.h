// Cpu_Skinning: a skinned mesh's vertices posed by its bone matrices on the CPU, with their bounds.
#pragma once

#include <vector>

#include "engine/render/Mesh.h"

namespace eng {

// Skinning on the CPU: the tube has a few thousand vertices and any number of bones, which a
// uniform array of matrices could not hold on every GLES 3 device.
class Cpu_Skinning {
public:
    // Poses `mesh` by `skin` (one matrix per bone); a vertex without weights, or a bone index out
    // of range, takes `fallback` (the object's own matrix). Keeps its arrays between calls.
    void Pose(const Mesh& mesh, const std::vector<Mat4>& skin, const Mat4& fallback);

    const std::vector<Vec3>& Positions() const { return positions_; }
    const std::vector<Vec3>& Normals() const { return normals_; }
    Vec3 Centre() const { return centre_; }  // the mean of the posed positions
    Vec3 Lo() const { return lo_; }
    Vec3 Hi() const { return hi_; }

private:
    std::vector<Vec3> positions_, normals_;
    Vec3 centre_{0.0f}, lo_{0.0f}, hi_{0.0f};
};

}  // namespace eng
