#include "engine/physics/Spatial_Hash_Grid.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Spatial_Hash_Grid::Begin(float cell_size, size_t item_count) {
    cell_size_ = cell_size;
    inverse_cell_ = 1.0f / cell_size;
    // About two buckets per item keeps most buckets to one cell while the table stays small.
    size_t buckets = 16;
    while (buckets < item_count * 2) buckets *= 2;
    if (bucket_stamp_.size() != buckets) {
        bucket_stamp_.assign(buckets, 0u);
        query_stamp_ = 0;
    }
    bucket_mask_ = static_cast<uint32_t>(buckets - 1);
    pending_ids_.clear();
    pending_buckets_.clear();
}

Spatial_Hash_Grid::Cell_Key Spatial_Hash_Grid::Key_Of(const Vec3& p) const {
    // Far-away coordinates are clamped into the outermost cells: they share buckets, which costs
    // tests but never a missed pair, and the index stays in range of an int.
    static constexpr float kLimit = 1 << 30;
    auto axis = [this](float v) {
        return static_cast<int32_t>(std::clamp(std::floor(v * inverse_cell_), -kLimit, kLimit));
    };
    return {axis(p.x), axis(p.y), axis(p.z)};
}

uint32_t Spatial_Hash_Grid::Bucket_Of(const Cell_Key& k) const {
    uint32_t h = static_cast<uint32_t>(k.x) * 0x8da6b343u ^ static_cast<uint32_t>(k.y) * 0xd8163841u ^
                 static_cast<uint32_t>(k.z) * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h & bucket_mask_;
}

void Spatial_Hash_Grid::Add(uint32_t id, const Vec3& centre) {
    pending_ids_.push_back(id);
    pending_buckets_.push_back(Bucket_Of(Key_Of(centre)));
}

void Spatial_Hash_Grid::Finish() {
    const size_t buckets = size_t(bucket_mask_) + 1;
    bucket_start_.assign(buckets + 1, 0u);
    for (uint32_t b : pending_buckets_) ++bucket_start_[b + 1];
    for (size_t b = 0; b < buckets; ++b) bucket_start_[b + 1] += bucket_start_[b];
    items_.resize(pending_ids_.size());
    // Filled from the back so each bucket keeps filing order without a second cursor array.
    for (size_t i = pending_ids_.size(); i-- > 0;) {
        const uint32_t b = pending_buckets_[i];
        items_[--bucket_start_[b + 1]] = pending_ids_[i];
    }
    // Each bucket_start_[b + 1] now holds bucket b's first item; move the starts down one place.
    for (size_t b = 0; b < buckets; ++b) bucket_start_[b] = bucket_start_[b + 1];
    bucket_start_[buckets] = static_cast<uint32_t>(items_.size());
}

}  // namespace eng
