// Mesh: vertex and index data of one drawable shape, a model the backend uploads; shared via std::shared_ptr.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Transform_Math.h"

namespace eng {

// Axis-aligned box as centre and half-size.
struct Bounds {
    Vec3 Center{0.0f};
    Vec3 Extents{0.0f};

    Vec3 Min() const { return Center - Extents; }
    Vec3 Max() const { return Center + Extents; }
    Vec3 Size() const { return Extents * 2.0f; }
    // Inside or on the surface.
    bool Contains(const Vec3& p) const;
};

// Up to two bone influences of one vertex. A vertex with one influence has Weight0 = 1 and
// influence 1 at bone 0 with weight 0.
struct Bone_Weight {
    int Bone_Index0 = 0;
    float Weight0 = 0.0f;
    int Bone_Index1 = 0;
    float Weight1 = 0.0f;

    friend bool operator==(const Bone_Weight&, const Bone_Weight&) = default;
};

// Every change goes through a setter (or Recalculate_*/Clear) and bumps Version(), so a backend
// re-uploads exactly when something changed. Per-vertex arrays are either empty or have one entry
// per position; Is_Valid() checks that and the triangle indices before a backend uses the data.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : Name(std::move(name)) {}
    // A copy shares the vertex and triangle arrays until either mesh changes them (copy on
    // write): a scene names a built-in mesh on many objects and each gets a copy of its own, most
    // never changed. Copying is cheap, so there are no moves, which would leave a mesh without them.
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;

    std::string Name;

    // --- vertices (positions in the mesh's own space) ---
    const std::vector<Vec3>& Positions() const { return arrays_->Positions; }
    const std::vector<Vec2>& Uvs() const { return arrays_->Uvs; }
    const std::vector<Vec3>& Normals() const { return arrays_->Normals; }
    // xyz: unit tangent along +u; w: ±1, the sign of the bitangent (cross(normal, tangent) * w).
    // Derived tangents (Derive_Tangents) are worked out here when first read after a change.
    const std::vector<Vec4>& Tangents() const;
    const std::vector<Color32>& Colors() const { return arrays_->Colors; }
    const std::vector<Bone_Weight>& Bone_Weights() const { return bone_weights_; }
    size_t Vertex_Count() const { return arrays_->Positions.size(); }

    // Three indices per triangle, clockwise seen from the front (the left-handed convention);
    // recomputed normals point towards that viewer. GL backends cull with glFrontFace(GL_CW).
    const std::vector<uint32_t>& Triangles() const { return arrays_->Triangles; }
    // Per bone: the inverse of the bone's transform relative to the renderer, taken at bind time.
    const std::vector<Mat4>& Bind_Poses() const { return bind_poses_; }

    const eng::Bounds& Get_Bounds() const { return bounds_; }

    // Each setter takes its array either by move or by copy; a copy goes into the storage the mesh
    // already has, so refilling a mesh of the same size allocates nothing.
    // Replaces the positions. Set positions before triangles, as triangles are checked against them.
    void Set_Positions(std::vector<Vec3>&& positions);
    void Set_Positions(const std::vector<Vec3>& positions);
    void Set_Uvs(std::vector<Vec2>&& uvs);
    void Set_Uvs(const std::vector<Vec2>& uvs);
    void Set_Normals(std::vector<Vec3>&& normals);
    void Set_Normals(const std::vector<Vec3>& normals);
    // Explicit tangents; they end Derive_Tangents.
    void Set_Tangents(std::vector<Vec4>&& tangents);
    void Set_Tangents(const std::vector<Vec4>& tangents);
    // From now until Set_Tangents or Clear, the tangents follow the positions, UVs, triangles and
    // normals: Compute_Tangents of those, worked out when Tangents() is first read after a change.
    // A mesh that is made often pays for its tangents only if something reads them.
    void Derive_Tangents();
    bool Tangents_Derived() const { return derive_tangents_; }
    void Set_Colors(std::vector<Color32> colors);
    // Copies into the existing colour array without reallocating (the per-frame heat/paint upload).
    void Set_Colors(const Color32* colors, size_t count);
    void Set_Bone_Weights(std::vector<Bone_Weight>&& weights);
    void Set_Bone_Weights(const std::vector<Bone_Weight>& weights);
    void Set_Bind_Poses(std::vector<Mat4>&& bind_poses);
    void Set_Bind_Poses(const std::vector<Mat4>& bind_poses);
    // Throws std::invalid_argument (leaving the mesh unchanged) when the count is not a multiple
    // of 3 or an index is not below Vertex_Count().
    void Set_Triangles(std::vector<uint32_t>&& triangles);
    void Set_Triangles(const std::vector<uint32_t>& triangles);

    // Normals from the triangles: each face normal, weighted by the face's area, is added to its
    // three corners, then every sum is normalised. Vertices that are split (UV seams) get separate
    // normals; a vertex in no triangle (or only in degenerate ones) gets (0, 0, 0).
    void Recalculate_Normals();
    // The box around every position; a zero box at the origin for an empty mesh.
    void Recalculate_Bounds();
    // Bounds worked out before (by Bounds_Of these positions).
    void Set_Bounds(const Bounds& bounds);
    // What Recalculate_Normals and Recalculate_Bounds compute, for arrays outside a mesh (a cache
    // of generated shapes), so both give the very same bits.
    static void Compute_Normals(const std::vector<Vec3>& positions, const std::vector<uint32_t>& triangles,
                                std::vector<Vec3>& normals);
    static Bounds Bounds_Of(const std::vector<Vec3>& positions);
    // A vertex's normal from the sum of its faces, as Compute_Normals ends: that sum made unit
    // length, or (0, 0, 0) when it is zero or overflows.
    static Vec3 Unit_Normal(const Vec3& sum) {
        const float len = glm::length(sum);
        return len > 0.0f && std::isfinite(len) ? sum / len : Vec3(0.0f);
    }
    // Unit_Normal of each of `count` sums, in place: the very same bits, four at a time where the
    // processor has SSE (the square roots and divisions are most of the work of normals).
    static void Unit_Normals(Vec3* sums, size_t count);
    // Lengyel's per-triangle tangents, Gram–Schmidt against `normals`; w is the bitangent sign.
    // Triangles whose UVs span no area add nothing, and a vertex left without a direction gets
    // some unit vector perpendicular to its normal. Empty unless the UVs and normals have one
    // entry per position.
    static void Compute_Tangents(const std::vector<Vec3>& positions, const std::vector<Vec2>& uvs,
                                 const std::vector<uint32_t>& triangles, const std::vector<Vec3>& normals,
                                 std::vector<Vec4>& tangents);

    // Empties every array and the bounds (the name stays).
    void Clear();

    // Both per-vertex array lengths and triangle indices are consistent.
    bool Is_Valid() const;

    // Bumped by every change; starts at 0 for a new, empty mesh.
    uint64_t Version() const { return version_; }
    // Bumped by every change but one of the colours alone, so a backend that recolours the glass
    // every frame need not send (or skin) its unchanged vertices again.
    uint64_t Shape_Version() const { return shape_version_; }

private:
    void Changed() {
        ++version_;
        ++shape_version_;
        tangents_stale_ = derive_tangents_;
    }
    void Colors_Changed() { ++version_; }
    void Check_Triangles(const std::vector<uint32_t>& triangles) const;

    struct Arrays {
        std::vector<Vec3> Positions;
        std::vector<Vec2> Uvs;
        std::vector<Vec3> Normals;
        std::vector<Color32> Colors;
        std::vector<uint32_t> Triangles;
    };
    // This mesh's arrays to change, copied first if another mesh shares them.
    Arrays& Own() {
        if (arrays_.use_count() != 1)
            arrays_ = std::make_shared<Arrays>(*arrays_);
        return *arrays_;
    }

    std::shared_ptr<Arrays> arrays_ = std::make_shared<Arrays>();  // never null
    mutable std::vector<Vec4> tangents_;                           // derived ones are filled in by Tangents()
    bool derive_tangents_ = false;
    mutable bool tangents_stale_ = false;
    std::vector<Bone_Weight> bone_weights_;
    std::vector<Mat4> bind_poses_;
    eng::Bounds bounds_;
    uint64_t version_ = 0;
    uint64_t shape_version_ = 0;
};

}  // namespace eng
