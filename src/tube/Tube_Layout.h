// Tube_Layout: the pure geometry of a capped, skinned cylinder (vertices, UVs, triangles, weights).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/Transform_Math.h"

namespace neon {

class Tube_Layout {
public:
    // 2π as the single-precision constant the ring angles are built from.
    static constexpr float kTwo_Pi = 6.2831855f;

    // Rings k = 0..H of R + 1 vertices each (the last column repeats column 0 as the UV seam),
    // vertex k·(R + 1) + l at (radius·cos θ, k·length/H, radius·sin θ). R >= 3, H >= 1.
    static void Build_Vertices(int radial, int height, float radius, float length,
                               std::vector<eng::Vec3>& positions, std::vector<eng::Vec2>& uvs);

    // 6·R·H + 6·(R − 2) indices: base cap zigzag, side quads row by row, tip cap zigzag reversed.
    static void Build_Triangles(int radial, int height, std::vector<uint32_t>& triangles);

    // The R − 2 cap triangles over ring vertices 0..R − 1, as (a, m, c) in zigzag order.
    static void Cap_Zigzag(int radial, std::vector<uint32_t>& corners);

    // What Mesh::Compute_Normals gives for the positions of Build_Vertices and the triangles of
    // Build_Triangles, bit for bit, without its index traffic: every vertex adds the same faces
    // in the same order (base cap, then the side row by row, each quad's two triangles in turn,
    // then the tip cap), and a ring's sums are carried along it as the row above is walked.
    static void Build_Normals(int radial, int height, const std::vector<eng::Vec3>& positions,
                              const std::vector<uint32_t>& triangles, std::vector<eng::Vec3>& normals);

    // Weights blending linearly between the middles of neighbouring bones of length `bone_length`,
    // and for each bone the ascending list of the vertices it influences.
    static void Build_Weights(const std::vector<eng::Vec3>& positions, float bone_length, int bone_count,
                              std::vector<eng::Bone_Weight>& weights,
                              std::vector<std::vector<int>>& bone_vertices);
};

}  // namespace neon
