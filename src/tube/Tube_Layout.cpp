#include "tube/Tube_Layout.h"

#include <algorithm>
#include <cmath>

namespace neon {

using eng::Vec2;
using eng::Vec3;

void Tube_Layout::Build_Vertices(int radial, int height, float radius, float length,
                                 std::vector<Vec3>& positions, std::vector<Vec2>& uvs) {
    const int columns = radial + 1;
    const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(height + 1);
    positions.resize(count);
    uvs.resize(count);
    const float angle_step = kTwo_Pi / static_cast<float>(radial);
    const float row_step = length / static_cast<float>(height);
    const float u_step = 1.0f / static_cast<float>(radial);
    const float v_step = 1.0f / static_cast<float>(height);
    // Every ring has the same cross-section: its corners are worked out once.
    for (int l = 0; l <= radial; ++l) {
        const float theta = l < radial ? static_cast<float>(l) * angle_step : 0.0f;
        positions[static_cast<size_t>(l)] = Vec3(radius * std::cos(theta), 0.0f, radius * std::sin(theta));
    }
    for (int k = 0; k <= height; ++k) {
        const float y = static_cast<float>(k) * row_step;
        const float v_coord = v_step * static_cast<float>(k);
        const size_t row = static_cast<size_t>(k * columns);
        for (int l = 0; l <= radial; ++l) {
            const Vec3 corner = positions[static_cast<size_t>(l)];
            positions[row + static_cast<size_t>(l)] = Vec3(corner.x, y, corner.z);
            uvs[row + static_cast<size_t>(l)] = Vec2(u_step * static_cast<float>(l), v_coord);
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

void Tube_Layout::Build_Weights(const std::vector<Vec3>& positions, float bone_length, int bone_count,
                                std::vector<eng::Bone_Weight>& weights,
                                std::vector<std::vector<int>>& bone_vertices) {
    weights.assign(positions.size(), eng::Bone_Weight{});
    bone_vertices.assign(static_cast<size_t>(bone_count), {});
    // A bone's list spans about two bone lengths of rings.
    for (auto& l : bone_vertices) l.reserve(2 * positions.size() / static_cast<size_t>(bone_count) + 16);
    auto list = [&bone_vertices](int bone, int v) {
        auto& l = bone_vertices[static_cast<size_t>(bone)];
        // Vertices arrive in ascending order, so a repeat can only be the last entry.
        if (l.empty() || l.back() != v)
            l.push_back(v);
    };
    bool two_bones = false;  // the vertex before has a second influence
    for (size_t i = 0; i < positions.size(); ++i) {
        const int v = static_cast<int>(i);
        // A ring's vertices share their height, so they share their weights too.
        if (i > 0 && positions[i].y == positions[i - 1].y) {
            const eng::Bone_Weight& w = weights[i] = weights[i - 1];
            list(w.Bone_Index0, v);
            if (two_bones)
                list(w.Bone_Index1, v);
            continue;
        }
        const float t = positions[i].y / bone_length;
        const int a = static_cast<int>(std::floor(t + 0.5f));
        const int upper = std::clamp(a, 0, bone_count - 1);
        const int lower = std::clamp(a - 1, 0, bone_count - 1);
        eng::Bone_Weight& w = weights[i];
        w.Bone_Index0 = upper;
        w.Weight0 = 1.0f - std::fabs(t - static_cast<float>(a) - 0.5f);
        list(upper, v);
        two_bones = lower != upper;
        if (lower == upper) {
            w.Weight0 = 1.0f;
        } else {
            w.Bone_Index1 = lower;
            w.Weight1 = 1.0f - std::fabs(t - static_cast<float>(lower) - 0.5f);
            list(lower, v);
        }
    }
}

}  // namespace neon
