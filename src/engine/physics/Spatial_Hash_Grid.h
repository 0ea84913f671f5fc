// Spatial_Hash_Grid: the broadphase, a uniform grid of item centres in which an item that changes cell is moved alone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/Grid_Cells.h"
#include "engine/scene/Transform_Math.h"

namespace eng {

// Each item (a small id the caller gives meaning to) is filed under the one cell that holds its
// centre. A query for bounds widened by the largest filed half size reaches every item that could
// overlap them; with cells about as wide as the typical item that is two or three cells a side.
// Items much wider than a cell are best kept out and handled by the caller.
//
// Each cell lists its items as a chain through per-id links, so filing, moving and removing one
// item costs a few stores and nothing is allocated once the id arrays have grown. While the cells
// spanned by the items are few (a level, a crowd), they are laid out densely in x-major rows
// around the items, so a query reads a few contiguous runs of cell heads; an item moving outside
// that block asks for a Build. Items spread over a huge sparse space are hashed into buckets.
class Spatial_Hash_Grid {
public:
    static constexpr uint32_t None = UINT32_MAX;
    using Cell_Key = Grid_Cells::Cell;

    // Sets the cell size for the next Build (Key_Of answers in the new cells at once).
    void Set_Cell_Size(float cell_size) { cells_.Set_Cell_Size(cell_size); }
    float Cell_Size() const { return cells_.Cell_Size(); }
    Cell_Key Key_Of(const Vec3& p) const { return cells_.Cell_Of(p); }

    // Files `count` items afresh, ids[i] in cell keys[i] (from Key_Of), and lays the cells out
    // for them. Linear in the item count and the block's cells.
    void Build(const uint32_t* ids, const Cell_Key* keys, size_t count);
    // Files `id` (not filed yet) in `key`, or moves it there. False, changing nothing, when the
    // dense block does not reach `key`: the caller then Builds again.
    bool Insert(uint32_t id, const Cell_Key& key);
    bool Move(uint32_t id, const Cell_Key& key);
    // Takes `id` out, if it is filed.
    void Remove(uint32_t id);
    bool Is_Filed(uint32_t id) const { return id < bucket_of_.size() && bucket_of_[id] != None; }
    size_t Size() const { return count_; }
    bool Is_Dense() const { return dense_; }

    // Calls visit(id) once for every item whose centre lies in a cell touched by the box
    // `centre` +- `extent`. Items of other cells may come up too (hashed cells can share a bucket):
    // callers test bounds themselves. Returns false, visiting nothing, when the query would read
    // more than `max_runs` runs of cells; the caller then does better scanning every item.
    template <class Visit>
    bool Query(const Vec3& centre, const Vec3& extent, size_t max_runs, Visit&& visit) const;
    // Calls visit(id) for every filed item, cell by cell (in a dense grid, neighbouring cells
    // come one after another).
    template <class Visit>
    void For_Each(Visit&& visit) const {
        for (uint32_t b = 0; b < heads_.size(); ++b) Visit_Bucket(b, visit);
    }

private:
    bool In_Block(const Cell_Key& k) const {
        return k.x >= origin_.x && k.y >= origin_.y && k.z >= origin_.z && k.x - origin_.x < block_.x &&
               k.y - origin_.y < block_.y && k.z - origin_.z < block_.z;
    }
    uint32_t Bucket_Of(const Cell_Key& k) const {
        if (dense_)
            return Grid_Cells::Index_In(origin_, block_, k);
        uint32_t h = static_cast<uint32_t>(k.x) * 0x8da6b343u ^ static_cast<uint32_t>(k.y) * 0xd8163841u ^
                     static_cast<uint32_t>(k.z) * 0xcb1ab31fu;
        h ^= h >> 15;
        h *= 0x2c1b3c6du;
        h ^= h >> 12;
        return h & bucket_mask_;
    }
    void Link(uint32_t id, uint32_t bucket);
    void Unlink(uint32_t id);
    template <class Visit>
    void Visit_Bucket(uint32_t b, Visit& visit) const {
        for (uint32_t id = heads_[b]; id != None; id = next_[id]) visit(id);
    }

    Grid_Cells cells_;
    bool dense_ = true;
    Cell_Key origin_{0, 0, 0};                    // dense: the lowest cell
    Cell_Key block_{0, 0, 0};                     // dense: cells per axis
    uint32_t bucket_mask_ = 0;                    // hashed: buckets - 1
    size_t count_ = 0;                            // filed items
    std::vector<uint32_t> heads_;                 // per bucket, its first id or None
    std::vector<uint32_t> bucket_of_;             // per id, its bucket or None
    std::vector<uint32_t> next_, prev_;           // per id, the chain of its bucket (None at the ends)
    mutable std::vector<uint32_t> bucket_stamp_;  // hashed: per bucket, the last query that visited it
    mutable uint32_t query_stamp_ = 0;
};

template <class Visit>
bool Spatial_Hash_Grid::Query(const Vec3& centre, const Vec3& extent, size_t max_runs, Visit&& visit) const {
    if (count_ == 0)
        return true;
    if (dense_)
        return cells_.For_Each_Row(centre, extent, origin_, block_, max_runs,
                                   [&](uint32_t first, uint32_t last) {
                                       for (uint32_t b = first; b <= last; ++b) Visit_Bucket(b, visit);
                                   });
    const Cell_Key lo = Key_Of(centre - extent);
    const Cell_Key hi = Key_Of(centre + extent);
    if (Grid_Cells::Cells_Between(lo, hi, max_runs) > max_runs)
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
