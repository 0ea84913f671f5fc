// Packed_Grid: boxes sorted by the grid cell of their centre, so a search around a box reads a few contiguous runs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/scene/Transform_Math.h"

namespace eng {

// Laid out afresh for one sweep over many boxes that all moved: a counting sort by cell, so the
// boxes of one row of cells lie side by side in memory and a search reads them in order instead
// of chasing links through the whole set. Spatial_Hash_Grid is the one to keep from step to step
// when few boxes move.
class Packed_Grid {
public:
    struct Item {
        Vec3 Center{0.0f};
        Vec3 Extent{0.0f};   // half sizes
        uint32_t Id = 0;     // the caller's
        uint32_t Flags = 0;  // the caller's
    };

    // Lays out `count` items in cells `cell_size` wide. False, keeping nothing, when the cells
    // between the items are far more than the items (a sparse world): the caller searches
    // another way.
    bool Build(float cell_size, const Item* items, size_t count);
    // The items in cell order (x fastest, then y, then z).
    const std::vector<Item>& Items() const { return items_; }

    // Calls visit(item) for every item whose centre lies in a cell touched by the box
    // `centre` +- `extent` (and perhaps a few more): callers test bounds themselves.
    template <class Visit>
    void Query(const Vec3& centre, const Vec3& extent, Visit&& visit) const;

private:
    int32_t Cell_Of(float v) const {
        // As Spatial_Hash_Grid's: far-away coordinates are clamped into the outermost cells,
        // which costs tests but never a missed pair.
        float f = v * inverse_cell_;
        f = f < -1073741824.0f ? -1073741824.0f : (f > 1073741824.0f ? 1073741824.0f : f);
        const int32_t i = static_cast<int32_t>(f);
        return f < static_cast<float>(i) ? i - 1 : i;
    }
    // The index of the first cell of row (y, z) of the block, in block coordinates.
    uint32_t Row_Of(int32_t y, int32_t z) const { return uint32_t((z * size_[1] + y) * size_[0]); }

    float inverse_cell_ = 1.0f;
    int32_t lo_[3] = {0, 0, 0};    // the block's lowest cell
    int32_t size_[3] = {0, 0, 0};  // its cells per axis
    std::vector<Item> items_;
    std::vector<uint32_t> starts_;  // per cell, its first item; one more at the end
    std::vector<uint32_t> cells_;   // scratch: per input item, its cell
};

template <class Visit>
void Packed_Grid::Query(const Vec3& centre, const Vec3& extent, Visit&& visit) const {
    if (items_.empty())
        return;
    int32_t lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        // Only cells inside the block hold items.
        lo[a] = int32_t(std::max<int64_t>(int64_t(Cell_Of(centre[a] - extent[a])) - lo_[a], 0));
        hi[a] = int32_t(std::min<int64_t>(int64_t(Cell_Of(centre[a] + extent[a])) - lo_[a], size_[a] - 1));
        if (lo[a] > hi[a])
            return;
    }
    const Item* const items = items_.data();
    const uint32_t* const starts = starts_.data();
    for (int32_t z = lo[2]; z <= hi[2]; ++z)
        for (int32_t y = lo[1]; y <= hi[1]; ++y) {
            // A row of cells is one run of items.
            const uint32_t row = Row_Of(y, z);
            const uint32_t end = starts[row + uint32_t(hi[0]) + 1];
            for (uint32_t i = starts[row + uint32_t(lo[0])]; i < end; ++i) visit(items[i]);
        }
}

}  // namespace eng
