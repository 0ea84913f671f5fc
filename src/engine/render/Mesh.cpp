#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace eng {

bool Bounds::Contains(const Vec3& p) const {
    const Vec3 d = glm::abs(p - Center);
    return d.x <= Extents.x && d.y <= Extents.y && d.z <= Extents.z;
}

void Mesh::Set_Positions(std::vector<Vec3>&& positions) {
    Own().Positions = std::move(positions);
    Changed();
}

void Mesh::Set_Positions(const std::vector<Vec3>& positions) {
    Own().Positions = positions;
    Changed();
}

void Mesh::Set_Uvs(std::vector<Vec2>&& uvs) {
    Own().Uvs = std::move(uvs);
    Changed();
}

void Mesh::Set_Uvs(const std::vector<Vec2>& uvs) {
    Own().Uvs = uvs;
    Changed();
}

void Mesh::Set_Normals(std::vector<Vec3>&& normals) {
    Own().Normals = std::move(normals);
    Changed();
}

void Mesh::Set_Normals(const std::vector<Vec3>& normals) {
    Own().Normals = normals;
    Changed();
}

void Mesh::Set_Tangents(std::vector<Vec4>&& tangents) {
    tangents_ = std::move(tangents);
    derive_tangents_ = false;
    Changed();
}

void Mesh::Set_Tangents(const std::vector<Vec4>& tangents) {
    tangents_ = tangents;
    derive_tangents_ = false;
    Changed();
}

void Mesh::Derive_Tangents() {
    derive_tangents_ = true;
    Changed();
}

const std::vector<Vec4>& Mesh::Tangents() const {
    // Reading them changes nothing a backend sees: they are what the arrays already imply.
    if (tangents_stale_) {
        Compute_Tangents(arrays_->Positions, arrays_->Uvs, arrays_->Triangles, arrays_->Normals, tangents_);
        tangents_stale_ = false;
    }
    return tangents_;
}

void Mesh::Compute_Tangents(const std::vector<Vec3>& positions, const std::vector<Vec2>& uvs,
                            const std::vector<uint32_t>& triangles, const std::vector<Vec3>& normals,
                            std::vector<Vec4>& tangents) {
    const size_t count = positions.size();
    if (uvs.size() != count || normals.size() != count) {
        tangents.clear();
        return;
    }
    std::vector<Vec3> tan1(count, Vec3(0.0f));
    std::vector<Vec3> tan2(count, Vec3(0.0f));
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t i1 = triangles[t], i2 = triangles[t + 1], i3 = triangles[t + 2];
        if (i1 >= count || i2 >= count || i3 >= count)
            continue;  // positions shrank after the triangles were set
        const Vec3 &q1 = positions[i1], &q2 = positions[i2], &q3 = positions[i3];
        const Vec2 &w1 = uvs[i1], &w2 = uvs[i2], &w3 = uvs[i3];
        const float x1 = q2.x - q1.x, x2 = q3.x - q1.x;
        const float y1 = q2.y - q1.y, y2 = q3.y - q1.y;
        const float z1 = q2.z - q1.z, z2 = q3.z - q1.z;
        const float s1 = w2.x - w1.x, s2 = w3.x - w1.x;
        const float t1 = w2.y - w1.y, t2 = w3.y - w1.y;
        const float det = s1 * t2 - s2 * t1;
        // Triangles whose UVs span nothing (a cap where every corner has one v) give no direction.
        if (det == 0.0f)
            continue;
        const float r = 1.0f / det;
        const Vec3 sdir((t2 * x1 - t1 * x2) * r, (t2 * y1 - t1 * y2) * r, (t2 * z1 - t1 * z2) * r);
        const Vec3 tdir((s1 * x2 - s2 * x1) * r, (s1 * y2 - s2 * y1) * r, (s1 * z2 - s2 * z1) * r);
        tan1[i1] += sdir;
        tan1[i2] += sdir;
        tan1[i3] += sdir;
        tan2[i1] += tdir;
        tan2[i2] += tdir;
        tan2[i3] += tdir;
    }
    tangents.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // A vertex in no proper triangle has a zero normal; any unit axis keeps the result finite.
        const float n_len = glm::length(normals[i]);
        const Vec3 n = n_len > 0.0f ? normals[i] * (1.0f / n_len) : Vec3(0, 0, 1);
        Vec3 t = tan1[i] - n * glm::dot(n, tan1[i]);
        const float len = glm::length(t);
        // A vertex that only UV-less triangles touch has no direction; any perpendicular serves.
        if (!(len > 1e-12f)) {
            const Vec3 axis = std::fabs(n.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
            t = glm::normalize(axis - n * glm::dot(n, axis));
        } else {
            t *= 1.0f / len;
        }
        const float w = glm::dot(glm::cross(n, t), tan2[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = Vec4(t, w);
    }
}

void Mesh::Set_Colors(std::vector<Color32> colors) {
    Own().Colors = std::move(colors);
    Colors_Changed();
}

void Mesh::Set_Colors(const Color32* colors, size_t count) {
    Own().Colors.assign(colors, colors + count);
    Colors_Changed();
}

void Mesh::Set_Bone_Weights(std::vector<Bone_Weight>&& weights) {
    bone_weights_ = std::move(weights);
    Changed();
}

void Mesh::Set_Bone_Weights(const std::vector<Bone_Weight>& weights) {
    bone_weights_ = weights;
    Changed();
}

void Mesh::Set_Bind_Poses(std::vector<Mat4>&& bind_poses) {
    bind_poses_ = std::move(bind_poses);
    Changed();
}

void Mesh::Set_Bind_Poses(const std::vector<Mat4>& bind_poses) {
    bind_poses_ = bind_poses;
    Changed();
}

void Mesh::Check_Triangles(const std::vector<uint32_t>& triangles) const {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("Mesh '" + Name + "': " + std::to_string(triangles.size()) +
                                    " triangle indices is not a multiple of 3");
    // Whether any index is out of range first, in a loop the compiler can vectorise; the bad one
    // is looked for only when there is one.
    if (arrays_->Positions.size() <= UINT32_MAX) {
        const uint32_t count = static_cast<uint32_t>(arrays_->Positions.size());
        uint32_t bad = 0;
        for (uint32_t t : triangles) bad |= static_cast<uint32_t>(t >= count);
        if (!bad)
            return;
    }
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] >= arrays_->Positions.size())
            throw std::invalid_argument("Mesh '" + Name + "': triangle index " + std::to_string(i) + " is " +
                                        std::to_string(triangles[i]) + " but there are only " +
                                        std::to_string(arrays_->Positions.size()) + " vertices");
}

void Mesh::Set_Triangles(std::vector<uint32_t>&& triangles) {
    Check_Triangles(triangles);
    Own().Triangles = std::move(triangles);
    Changed();
}

void Mesh::Set_Triangles(const std::vector<uint32_t>& triangles) {
    Check_Triangles(triangles);
    Own().Triangles = triangles;
    Changed();
}

void Mesh::Compute_Normals(const std::vector<Vec3>& positions, const std::vector<uint32_t>& triangles,
                           std::vector<Vec3>& normals) {
    normals.assign(positions.size(), Vec3(0.0f));
    const size_t n = positions.size();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        if (i0 >= n || i1 >= n || i2 >= n)
            continue;  // positions shrank after the triangles were set
        // The cross product's length is twice the face's area, which gives the area weighting for free.
        // Its order makes the normal point at a viewer who sees the corners counter-clockwise.
        const Vec3 face = glm::cross(positions[i1] - positions[i0], positions[i2] - positions[i0]);
        normals[i0] += face;
        normals[i1] += face;
        normals[i2] += face;
    }
    Unit_Normals(normals.data(), normals.size());
}

void Mesh::Unit_Normals(Vec3* sums, size_t count) {
    size_t i = 0;
#if defined(__SSE__)
    // Four vectors at a time, turned into lanes of x, of y and of z. Every lane does what
    // Unit_Normal does, in its order: (x·x + y·y) + z·z, its square root, then each component
    // divided by it; SSE rounds each of those exactly as the scalar operations do.
    static_assert(sizeof(Vec3) == 3 * sizeof(float));
    const __m128 zero = _mm_setzero_ps();
    const __m128 infinity = _mm_set1_ps(std::numeric_limits<float>::infinity());
    for (; i + 4 <= count; i += 4) {
        float* f = &sums[i].x;
        const __m128 a = _mm_loadu_ps(f);      // x0 y0 z0 x1
        const __m128 b = _mm_loadu_ps(f + 4);  // y1 z1 x2 y2
        const __m128 c = _mm_loadu_ps(f + 8);  // z2 x3 y3 z3
        const __m128 x =
            _mm_shuffle_ps(a, _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2)), _MM_SHUFFLE(2, 0, 3, 0));
        const __m128 y =
            _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1)),
                           _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3)), _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 z =
            _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2)), c, _MM_SHUFFLE(3, 0, 2, 0));
        const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z));
        const __m128 len = _mm_sqrt_ps(dot);
        // len > 0 and finite (false for NaN as well); other lanes become (0, 0, 0).
        const __m128 keep = _mm_and_ps(_mm_cmpgt_ps(len, zero), _mm_cmplt_ps(len, infinity));
        alignas(16) float ux[4], uy[4], uz[4];
        _mm_store_ps(ux, _mm_and_ps(keep, _mm_div_ps(x, len)));
        _mm_store_ps(uy, _mm_and_ps(keep, _mm_div_ps(y, len)));
        _mm_store_ps(uz, _mm_and_ps(keep, _mm_div_ps(z, len)));
        for (size_t j = 0; j < 4; ++j) sums[i + j] = Vec3(ux[j], uy[j], uz[j]);
    }
#endif
    for (; i < count; ++i) sums[i] = Unit_Normal(sums[i]);
}

void Mesh::Recalculate_Normals() {
    Arrays& arrays = Own();
    Compute_Normals(arrays.Positions, arrays.Triangles, arrays.Normals);
    Changed();
}

void Mesh::Set_Bounds(const Bounds& bounds) {
    bounds_ = bounds;
    Changed();
}

Bounds Mesh::Bounds_Of(const std::vector<Vec3>& positions) {
    if (positions.empty())
        return {};
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Bounds b;
    b.Center = (lo + hi) * 0.5f;
    b.Extents = (hi - lo) * 0.5f;
    return b;
}

void Mesh::Recalculate_Bounds() {
    bounds_ = Bounds_Of(arrays_->Positions);
    Changed();
}

void Mesh::Clear() {
    Arrays& arrays = Own();
    arrays.Positions.clear();
    arrays.Uvs.clear();
    arrays.Normals.clear();
    tangents_.clear();
    arrays.Colors.clear();
    bone_weights_.clear();
    arrays.Triangles.clear();
    bind_poses_.clear();
    bounds_ = {};
    derive_tangents_ = false;
    Changed();
}

bool Mesh::Is_Valid() const {
    const size_t n = arrays_->Positions.size();
    auto fits = [n](size_t size) { return size == 0 || size == n; };
    if (!fits(arrays_->Uvs.size()) || !fits(arrays_->Normals.size()) ||
        !(derive_tangents_ || fits(tangents_.size())) || !fits(arrays_->Colors.size()) ||
        !fits(bone_weights_.size()))
        return false;
    if (arrays_->Triangles.size() % 3 != 0)
        return false;
    return std::all_of(arrays_->Triangles.begin(), arrays_->Triangles.end(),
                       [n](uint32_t i) { return i < n; });
}

}  // namespace eng
