// Grid_Cells: the cell arithmetic the broadphase grids share: the cell of a coordinate, and the rows of cells a box touches.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "engine/scene/Transform_Math.h"

namespace eng {

// A uniform grid of cubic cells. Blocks of cells are laid out x fastest, then y, then z, so one
// row of cells along x is one run of consecutive indices.
class Grid_Cells {
public:
    struct Cell {
        int32_t x, y, z;
        bool operator==(const Cell&) const = default;
    };

    void Set_Cell_Size(float cell_size) {
        cell_size_ = cell_size;
        inverse_cell_ = 1.0f / cell_size;
    }
    float Cell_Size() const { return cell_size_; }

    int32_t Cell_Of(float v) const {
        // Far-away coordinates are clamped into the outermost cells: they share cells, which
        // costs tests but never a missed pair, and the index stays in range of an int.
        float f = v * inverse_cell_;
        f = f < -1073741824.0f ? -1073741824.0f : (f > 1073741824.0f ? 1073741824.0f : f);
        const int32_t i = static_cast<int32_t>(f);
        return f < static_cast<float>(i) ? i - 1 : i;
    }
    Cell Cell_Of(const Vec3& p) const { return {Cell_Of(p.x), Cell_Of(p.y), Cell_Of(p.z)}; }

    // The index of `cell` in the block of `size` cells from `origin` (the cell must lie in it).
    static uint32_t Index_In(const Cell& origin, const Cell& size, const Cell& cell) {
        return static_cast<uint32_t>(((cell.z - origin.z) * size.y + (cell.y - origin.y)) * size.x +
                                     (cell.x - origin.x));
    }

    // Cells of the block from lo to hi, or more than `limit` if that is more (never overflows).
    static uint64_t Cells_Between(const Cell& lo, const Cell& hi, uint64_t limit) {
        uint64_t cells = 1;
        for (int64_t span : {int64_t(hi.x) - lo.x + 1, int64_t(hi.y) - lo.y + 1, int64_t(hi.z) - lo.z + 1}) {
            if (uint64_t(span) > limit / cells)
                return limit + 1;
            cells *= uint64_t(span);
        }
        return cells;
    }

    // For the box `centre` +- `extent`, clipped to the block of `size` cells from `origin`: calls
    // row(first, last) with the block indices of the first and last touched cell of each touched
    // row. Returns false, calling nothing, when that is more than `max_rows` rows; true when done
    // (a box outside the block touches nothing).
    template <class Row>
    bool For_Each_Row(const Vec3& centre, const Vec3& extent, const Cell& origin, const Cell& size,
                      uint64_t max_rows, Row&& row) const {
        const int32_t from[3] = {origin.x, origin.y, origin.z};
        const int32_t cells[3] = {size.x, size.y, size.z};
        int64_t lo[3], hi[3];
        for (int a = 0; a < 3; ++a) {
            // In 64 bits: clamped cells and the block's margin may lie further apart than an int reaches.
            lo[a] = std::max<int64_t>(int64_t(Cell_Of(centre[a] - extent[a])) - from[a], 0);
            hi[a] =
                std::min<int64_t>(int64_t(Cell_Of(centre[a] + extent[a])) - from[a], int64_t(cells[a]) - 1);
            if (lo[a] > hi[a])
                return true;
        }
        if (uint64_t(hi[1] - lo[1] + 1) * uint64_t(hi[2] - lo[2] + 1) > max_rows)
            return false;
        const uint32_t run = uint32_t(hi[0] - lo[0]);
        for (int64_t z = lo[2]; z <= hi[2]; ++z)
            for (int64_t y = lo[1]; y <= hi[1]; ++y) {
                const uint32_t first = uint32_t((z * size.y + y) * size.x + lo[0]);
                row(first, first + run);
            }
        return true;
    }

private:
    float cell_size_ = 1.0f;
    float inverse_cell_ = 1.0f;
};

}  // namespace eng
