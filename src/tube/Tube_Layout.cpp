#include "tube/Tube_Layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace neon {

using eng::Vec2;
using eng::Vec3;

void Tube_Layout::Build_Vertices(int radial, int height, float radius, float length,
                                 std::vector<Vec3>& positions, std::vector<Vec2>& uvs) {
    const size_t columns = static_cast<size_t>(radial) + 1;
    const size_t count = columns * static_cast<size_t>(height + 1);
    // Appended rather than resized, so that no array is filled twice.
    positions.clear();
    uvs.clear();
    positions.reserve(count);
    uvs.reserve(count);
    const float angle_step = kTwo_Pi / static_cast<float>(radial);
    const float row_step = length / static_cast<float>(height);
    const float u_step = 1.0f / static_cast<float>(radial);
    const float v_step = 1.0f / static_cast<float>(height);
    // Every ring has the same cross-section and the same u: ring 0 is worked out, and every other
    // ring copies it with its own height and v.
    const float y0 = 0.0f * row_step;
    const float v0 = v_step * 0.0f;
    for (int l = 0; l <= radial; ++l) {
        const float theta = l < radial ? static_cast<float>(l) * angle_step : 0.0f;
        positions.emplace_back(radius * std::cos(theta), y0, radius * std::sin(theta));
        uvs.emplace_back(u_step * static_cast<float>(l), v0);
    }
    for (int k = 1; k <= height; ++k) {
        const float y = static_cast<float>(k) * row_step;
        const float v_coord = v_step * static_cast<float>(k);
        for (size_t l = 0; l < columns; ++l) {
            const Vec3 corner = positions[l];
            const float u = uvs[l].x;
            positions.emplace_back(corner.x, y, corner.z);
            uvs.emplace_back(u, v_coord);
        }
    }
}

void Tube_Layout::Cap_Zigzag(int radial, std::vector<uint32_t>& corners) {
    corners.clear();
    int a = radial - 1;
    int c = 1;
    auto push = [&corners](int x, int y, int z) {
        corners.push_back(static_cast<uint32_t>(x));
        corners.push_back(static_cast<uint32_t>(y));
        corners.push_back(static_cast<uint32_t>(z));
    };
    push(a, 0, c);
    for (int j = 1; j <= radial - 3; ++j) {
        int m;
        if (j % 2 == 1) {
            m = c;
            c = c + 1;
        } else {
            m = a;
            a = a - 1;
        }
        push(a, m, c);
    }
}

void Tube_Layout::Build_Triangles(int radial, int height, std::vector<uint32_t>& triangles) {
    const uint32_t columns = static_cast<uint32_t>(radial + 1);
    // The base cap's zigzag goes first, straight into place; the tip cap is made from it.
    triangles.reserve(static_cast<size_t>(6 * radial * height + 6 * (radial - 2)));
    Cap_Zigzag(radial, triangles);
    const size_t cap = triangles.size();
    triangles.resize(cap + static_cast<size_t>(6 * radial * height) + cap);
    uint32_t* out = triangles.data() + cap;
    for (uint32_t k = 1; k <= static_cast<uint32_t>(height); ++k) {
        for (uint32_t l = 0; l < static_cast<uint32_t>(radial); ++l) {
            const uint32_t top = k * columns + l;
            const uint32_t bottom = (k - 1) * columns + l;
            out[0] = top, out[1] = top + 1, out[2] = bottom;
            out[3] = bottom, out[4] = top + 1, out[5] = bottom + 1;
            out += 6;
        }
    }
    const uint32_t tip = static_cast<uint32_t>(height) * columns;
    for (size_t t = 0; t < cap; t += 3, out += 3)
        out[0] = tip + triangles[t + 2], out[1] = tip + triangles[t + 1], out[2] = tip + triangles[t];
}

void Tube_Layout::Build_Normals(int radial, int height, const std::vector<Vec3>& positions,
                                const std::vector<uint32_t>& triangles, std::vector<Vec3>& normals) {
    const size_t columns = static_cast<size_t>(radial) + 1;
    const size_t rings = static_cast<size_t>(height) + 1;
    const size_t cap = 3 * static_cast<size_t>(radial - 2);
    const Vec3* p = positions.data();
    // The side's shortcut below needs every product of a face finite; a tube too wide or too long
    // for that (or not a number) takes the general routine.
    float reach = 0.0f;
    for (size_t l = 0; l < columns; ++l) reach = std::max({reach, std::fabs(p[l].x), std::fabs(p[l].z)});
    const float rise = std::fabs(p[positions.size() - 1].y - p[0].y);
    if (!(reach < 1e18f && rise < 1e18f)) {
        eng::Mesh::Compute_Normals(positions, triangles, normals);
        return;
    }
    normals.resize(columns * rings);
    // Each face exactly as Compute_Normals takes it from its three corners.
    auto face = [p](size_t i0, size_t i1, size_t i2) { return glm::cross(p[i1] - p[i0], p[i2] - p[i0]); };
    auto add_cap = [&](size_t from) {
        for (size_t t = from; t < from + cap; t += 3) {
            const uint32_t i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
            const Vec3 f = face(i0, i1, i2);
            normals[i0] += f;
            normals[i1] += f;
            normals[i2] += f;
        }
    };
    // Every vertex holds the sum of its faces until the end. Ring 0 starts with the base cap's.
    std::fill(normals.begin(), normals.begin() + static_cast<long>(columns), Vec3(0.0f));
    add_cap(0);
    for (size_t k = 1; k < rings; ++k) {
        const size_t top = k * columns, bottom = top - columns;
        // Quad l's triangles, (top l, top l + 1, bottom l) and (bottom l, top l + 1, bottom l + 1),
        // have one face vector: with dx, dz the ring's step from column l to l + 1 and dy the step
        // down to the ring below, both are (−(dy·dz), 0, dx·dy) but for zeros of either sign, and
        // a zero added to a sum that starts at +0 changes nothing (such a sum is never −0).
        // Top vertex l takes quad l − 1's two triangles and quad l's first; bottom vertex l takes
        // quad l − 1's second and quad l's two, after what the row below gave it.
        const float dy = p[bottom].y - p[top].y;
        float top_x = 0.0f, top_z = 0.0f;
        Vec3 bottom_sum = normals[bottom];
        for (size_t l = 0; l + 1 < columns; ++l) {
            const float dx = p[top + l + 1].x - p[top + l].x;
            const float dz = p[top + l + 1].z - p[top + l].z;
            const float fx = -(dy * dz), fz = dx * dy;
            normals[top + l] = Vec3(top_x + fx, 0.0f, top_z + fz);
            top_x = (0.0f + fx) + fx;
            top_z = (0.0f + fz) + fz;
            bottom_sum.x = (bottom_sum.x + fx) + fx;
            bottom_sum.z = (bottom_sum.z + fz) + fz;
            normals[bottom + l] = bottom_sum;
            bottom_sum = normals[bottom + l + 1];
            bottom_sum.x += fx;
            bottom_sum.z += fz;
        }
        normals[top + columns - 1] = Vec3(top_x, 0.0f, top_z);
        normals[bottom + columns - 1] = bottom_sum;
    }
    add_cap(triangles.size() - cap);
    eng::Mesh::Unit_Normals(normals.data(), normals.size());
}

void Tube_Layout::Build_Weights(const std::vector<Vec3>& positions, float bone_length, int bone_count,
                                std::vector<eng::Bone_Weight>& weights,
                                std::vector<std::vector<int>>& bone_vertices) {
    const size_t count = positions.size();
    weights.clear();
    weights.reserve(count);
    bone_vertices.resize(static_cast<size_t>(bone_count));
    // A bone's list spans about two bone lengths of rings.
    for (auto& l : bone_vertices) {
        l.clear();
        l.reserve(2 * count / static_cast<size_t>(bone_count) + 16);
    }
    // Vertices come in runs of one height (a ring), which share their weights and are listed whole
    // under their bones; runs ascend, so no list repeats a vertex.
    for (size_t i = 0, end = 0; i < count; i = end) {
        end = i + 1;
        while (end < count && positions[end].y == positions[end - 1].y) ++end;
        const float t = positions[i].y / bone_length;
        const int a = static_cast<int>(std::floor(t + 0.5f));
        const int upper = std::clamp(a, 0, bone_count - 1);
        const int lower = std::clamp(a - 1, 0, bone_count - 1);
        eng::Bone_Weight w;
        w.Bone_Index0 = upper;
        w.Weight0 = 1.0f - std::fabs(t - static_cast<float>(a) - 0.5f);
        if (lower == upper) {
            w.Weight0 = 1.0f;
        } else {
            w.Bone_Index1 = lower;
            w.Weight1 = 1.0f - std::fabs(t - static_cast<float>(lower) - 0.5f);
        }
        for (size_t v = i; v < end; ++v) weights.push_back(w);
        std::vector<int>& upper_list = bone_vertices[static_cast<size_t>(upper)];
        for (size_t v = i; v < end; ++v) upper_list.push_back(static_cast<int>(v));
        if (lower != upper) {
            std::vector<int>& lower_list = bone_vertices[static_cast<size_t>(lower)];
            for (size_t v = i; v < end; ++v) lower_list.push_back(static_cast<int>(v));
        }
    }
}

}  // namespace neon
