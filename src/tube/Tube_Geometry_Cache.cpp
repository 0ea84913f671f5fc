#include "tube/Tube_Geometry_Cache.h"

#include "tube/Tube_Layout.h"

namespace neon {

std::shared_ptr<const Tube_Geometry> Tube_Geometry_Cache::Get(const Tube_Geometry_Key& key) {
    for (size_t i = entries_.size(); i-- > 0;) {
        if (entries_[i].Key == key) {
            Entry hit = std::move(entries_[i]);
            entries_.erase(entries_.begin() + static_cast<long>(i));
            entries_.push_back(std::move(hit));
            return entries_.back().Geometry;
        }
    }
    if (entries_.size() >= kCapacity)
        entries_.erase(entries_.begin());
    entries_.push_back({key, Generate(key)});
    return entries_.back().Geometry;
}

std::shared_ptr<const Tube_Geometry> Tube_Geometry_Cache::Generate(const Tube_Geometry_Key& key) {
    auto g = std::make_shared<Tube_Geometry>();
    Tube_Layout::Build_Vertices(key.Radial_Segments, key.Height_Segments, key.Radius, key.Length,
                                g->Positions, g->Uvs);
    Tube_Layout::Build_Triangles(key.Radial_Segments, key.Height_Segments, g->Triangles);
    // The normals (the same bits as Mesh::Compute_Normals of these arrays) and the bounds are the
    // mesh model's own, so a cached tube shades exactly like a freshly computed one.
    Tube_Layout::Build_Normals(key.Radial_Segments, key.Height_Segments, g->Positions, g->Triangles,
                               g->Normals);
    g->Bounds = eng::Mesh::Bounds_Of(g->Positions);
    Tube_Layout::Build_Weights(g->Positions, key.Bone_Length, key.Bone_Count, g->Weights, g->Bone_Vertices);
    return g;
}

}  // namespace neon
