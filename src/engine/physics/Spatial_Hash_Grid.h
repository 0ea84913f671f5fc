// Spatial_Hash_Grid: the broadphase, a uniform grid of item centres rebuilt in linear time each step.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/scene/Transform_Math.h"

namespace eng {

// A filed volume: the centre and half sizes of its bounds, and words for the caller.
struct Grid_Item {
    Vec3 Center;
    Vec3 Extent;
    uint32_t Id;
    uint32_t Group;
    uint32_t Flags;
};

// Each item is filed under the one cell that holds its centre, and the items of a cell lie side by
// side. A query for bounds widened by the largest filed half size reaches every item that could
// overlap them; with cells about as wide as the typical item that is two or three cells a side.
// Items much wider than a cell are best kept out and handled by the caller.
//
// While the cells spanned by the items are few (a level, a crowd), they are laid out densely in
// x-major rows, so a query reads a few contiguous runs and neighbouring queries share cache lines.
// Items spread over a huge sparse space are hashed into buckets instead.
class Spatial_Hash_Grid {
public:
    // Files `count` items in cells of `cell_size` world units, replacing what was filed before.
    // Linear in the item count (a counting sort).
    void Build(float cell_size, const Grid_Item* items, size_t count);

    float Cell_Size() const { return cell_size_; }
    bool Is_Dense() const { return dense_; }
    // All filed items, grouped by cell.
    const std::vector<Grid_Item>& Items() const { return items_; }
    // Calls visit(item) once for every item whose centre lies in a cell touched by the box
    // `centre` +- `extent`. Items of other cells may come up too (hashed cells can share a bucket):
    // callers test bounds themselves. Returns false, visiting nothing, when the query would read
    // more than `max_runs` runs of cells; the caller then does better scanning Items().
    template <class Visit>
    bool Query(const Vec3& centre, const Vec3& extent, size_t max_runs, Visit&& visit) const;

private:
    struct Cell_Key {
        int32_t x, y, z;
    };
    int32_t Cell_Of(float v) const {
        // Far-away coordinates are clamped into the outermost cells: they share cells, which
        // costs tests but never a missed pair, and the index stays in range of an int.
        float f = v * inverse_cell_;
        f = f < -1073741824.0f ? -1073741824.0f : (f > 1073741824.0f ? 1073741824.0f : f);
        const int32_t i = static_cast<int32_t>(f);
        return f < static_cast<float>(i) ? i - 1 : i;
    }
    Cell_Key Key_Of(const Vec3& p) const { return {Cell_Of(p.x), Cell_Of(p.y), Cell_Of(p.z)}; }
    // Cells of the block from lo to hi, or more than `limit` if that is more (never overflows).
    static uint64_t Cells_Between(const Cell_Key& lo, const Cell_Key& hi, uint64_t limit) {
        uint64_t cells = 1;
        for (int64_t span : {int64_t(hi.x) - lo.x + 1, int64_t(hi.y) - lo.y + 1, int64_t(hi.z) - lo.z + 1}) {
            if (uint64_t(span) > limit / cells)
                return limit + 1;
            cells *= uint64_t(span);
        }
        return cells;
    }
    uint32_t Bucket_Of(const Cell_Key& k) const {
        if (dense_)
            return static_cast<uint32_t>(((k.z - origin_.z) * size_.y + (k.y - origin_.y)) * size_.x +
                                         (k.x - origin_.x));
        uint32_t h = static_cast<uint32_t>(k.x) * 0x8da6b343u ^ static_cast<uint32_t>(k.y) * 0xd8163841u ^
                     static_cast<uint32_t>(k.z) * 0xcb1ab31fu;
        h ^= h >> 15;
        h *= 0x2c1b3c6du;
        h ^= h >> 12;
        return h & bucket_mask_;
    }
    template <class Visit>
    void Visit_Bucket(uint32_t b, Visit& visit) const {
        const Grid_Item* item = items_.data() + bucket_start_[b];
        const Grid_Item* end = items_.data() + bucket_start_[b + 1];
        for (; item != end; ++item) visit(*item);
    }

    float cell_size_ = 1.0f;
    float inverse_cell_ = 1.0f;
    bool dense_ = true;
    Cell_Key origin_{0, 0, 0};                    // dense: the lowest cell
    Cell_Key size_{0, 0, 0};                      // dense: cells per axis
    uint32_t bucket_mask_ = 0;                    // hashed: buckets - 1
    std::vector<Cell_Key> item_keys_;             // scratch: the cell of each input item
    std::vector<uint32_t> item_buckets_;          // scratch: the bucket of each input item
    std::vector<uint32_t> bucket_start_;          // per bucket, its first index into items_ (buckets + 1)
    std::vector<Grid_Item> items_;                // grouped by bucket
    mutable std::vector<uint32_t> bucket_stamp_;  // hashed: per bucket, the last query that visited it
    mutable uint32_t query_stamp_ = 0;
};

template <class Visit>
bool Spatial_Hash_Grid::Query(const Vec3& centre, const Vec3& extent, size_t max_runs, Visit&& visit) const {
    if (items_.empty())
        return true;
    Cell_Key lo = Key_Of(centre - extent);
    Cell_Key hi = Key_Of(centre + extent);
    if (dense_) {
        // Only cells inside the filled block hold items.
        lo = {std::max(lo.x, origin_.x), std::max(lo.y, origin_.y), std::max(lo.z, origin_.z)};
        hi = {std::min(hi.x, origin_.x + size_.x - 1), std::min(hi.y, origin_.y + size_.y - 1),
              std::min(hi.z, origin_.z + size_.z - 1)};
        if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z)
            return true;
        if (uint64_t(hi.y - lo.y + 1) * uint64_t(hi.z - lo.z + 1) > max_runs)
            return false;
        for (int32_t z = lo.z; z <= hi.z; ++z)
            for (int32_t y = lo.y; y <= hi.y; ++y) {
                const uint32_t first = Bucket_Of({lo.x, y, z});
                const uint32_t last = first + uint32_t(hi.x - lo.x);
                const Grid_Item* item = items_.data() + bucket_start_[first];
                const Grid_Item* end = items_.data() + bucket_start_[last + 1];
                for (; item != end; ++item) visit(*item);
            }
        return true;
    }
    if (Cells_Between(lo, hi, max_runs) > max_runs)
        return false;
    // Several cells may hash to one bucket; the stamp makes each bucket's items come up once.
    if (++query_stamp_ == 0) {
        std::fill(bucket_stamp_.begin(), bucket_stamp_.end(), 0u);
        query_stamp_ = 1;
    }
    for (int32_t z = lo.z; z <= hi.z; ++z)
        for (int32_t y = lo.y; y <= hi.y; ++y)
            for (int32_t x = lo.x; x <= hi.x; ++x) {
                const uint32_t b = Bucket_Of({x, y, z});
                if (bucket_stamp_[b] == query_stamp_)
                    continue;
                bucket_stamp_[b] = query_stamp_;
                Visit_Bucket(b, visit);
            }
    return true;
}

}  // namespace eng
