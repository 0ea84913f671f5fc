// Tube_Geometry_Cache: the engine's store of generated tube layouts, so rebuilding a tube of known size
// copies instead of recomputing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/Engine.h"

namespace neon {

// Everything a tube's mesh and skin get from its size alone.
struct Tube_Geometry {
    std::vector<eng::Vec3> Positions;
    std::vector<eng::Vec2> Uvs;
    std::vector<uint32_t> Triangles;
    std::vector<eng::Vec3> Normals;  // as the mesh recomputes them from the triangles
    eng::Bounds Bounds;              // as the mesh recomputes them from the positions
    std::vector<eng::Bone_Weight> Weights;
    std::vector<std::vector<int>> Bone_Vertices;
};

// What a layout depends on; floats compare exactly, so only the very same size hits.
struct Tube_Geometry_Key {
    int Radial_Segments = 0;
    int Height_Segments = 0;
    int Bone_Count = 0;
    float Radius = 0;
    float Length = 0;
    float Bone_Length = 0;
    bool operator==(const Tube_Geometry_Key&) const = default;
};

// One per engine (engine.Extension<Tube_Geometry_Cache>()). A level has few tube sizes (its tubes,
// their guides, a burst tube), and every rebuild, retry and repair reuses them. Layouts are shared
// read-only; the cache keeps the most recently used few.
class Tube_Geometry_Cache final : public eng::Engine::Extension_Base {
public:
    static constexpr size_t kCapacity = 16;

    explicit Tube_Geometry_Cache(eng::Engine&) {}

    // The layout for `key`, generated on first use (key values must be valid: R >= 3, H >= 1,
    // Bone_Count >= 1, lengths > 0).
    std::shared_ptr<const Tube_Geometry> Get(const Tube_Geometry_Key& key);
    // Generates the layout without looking in the cache.
    static std::shared_ptr<const Tube_Geometry> Generate(const Tube_Geometry_Key& key);

    size_t Size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Tube_Geometry_Key Key;
        std::shared_ptr<const Tube_Geometry> Geometry;
    };
    std::vector<Entry> entries_;  // most recently used last
};

}  // namespace neon
