// Spatial_Hash_Grid: the broadphase, a uniform grid hashed into buckets and rebuilt in linear time each step.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/World_Shape.h"

namespace eng {

// Each item is filed under the one cell that holds the centre of its bounds; a query visits the
// cells whose centres could belong to an overlapping item. The cell size is chosen by the caller
// (twice the typical item width), so a query visits about eight cells. Items wider than a cell
// are kept out of the grid and handled by the caller.
class Spatial_Hash_Grid {
public:
    // Starts a rebuild for about `item_count` items with cells of `cell_size` world units.
    void Begin(float cell_size, size_t item_count);
    // Files item `id` whose bounds have centre `centre`; call between Begin and Finish.
    void Add(uint32_t id, const Vec3& centre);
    // Sorts the filed items into their buckets (counting sort: linear in the item count).
    void Finish();

    float Cell_Size() const { return cell_size_; }
    // Calls visit(id) once for every item whose centre lies in a cell touched by `box`. Items of
    // other cells that share a bucket may be visited too: callers test bounds exactly.
    // Returns false (visiting nothing) when `box` spans more than `max_cells` cells.
    template <class Visit>
    bool Query(const Aabb& box, size_t max_cells, Visit&& visit) const;

private:
    struct Cell_Key {
        int32_t x, y, z;
    };
    Cell_Key Key_Of(const Vec3& p) const;
    uint32_t Bucket_Of(const Cell_Key& k) const;

    float cell_size_ = 1.0f;
    float inverse_cell_ = 1.0f;
    uint32_t bucket_mask_ = 0;
    std::vector<uint32_t> pending_ids_;      // items in filing order
    std::vector<uint32_t> pending_buckets_;  // their buckets
    std::vector<uint32_t> bucket_start_;     // per bucket, first index into items_ (size buckets + 1)
    std::vector<uint32_t> items_;            // ids grouped by bucket
    mutable std::vector<uint32_t> bucket_stamp_;  // per bucket, the last query that visited it
    mutable uint32_t query_stamp_ = 0;
};

template <class Visit>
bool Spatial_Hash_Grid::Query(const Aabb& box, size_t max_cells, Visit&& visit) const {
    if (items_.empty()) return true;
    const Cell_Key lo = Key_Of(box.Min);
    const Cell_Key hi = Key_Of(box.Max);
    const uint64_t cells = uint64_t(int64_t(hi.x) - lo.x + 1) * uint64_t(int64_t(hi.y) - lo.y + 1) *
                           uint64_t(int64_t(hi.z) - lo.z + 1);
    if (cells > max_cells) return false;
    // Several cells may hash to one bucket; the stamp makes each bucket's items come up once.
    if (++query_stamp_ == 0) {
        std::fill(bucket_stamp_.begin(), bucket_stamp_.end(), 0u);
        query_stamp_ = 1;
    }
    for (int32_t z = lo.z; z <= hi.z; ++z)
        for (int32_t y = lo.y; y <= hi.y; ++y)
            for (int32_t x = lo.x; x <= hi.x; ++x) {
                const uint32_t b = Bucket_Of({x, y, z});
                if (bucket_stamp_[b] == query_stamp_) continue;
                bucket_stamp_[b] = query_stamp_;
                for (uint32_t i = bucket_start_[b]; i < bucket_start_[b + 1]; ++i) visit(items_[i]);
            }
    return true;
}

}  // namespace eng
