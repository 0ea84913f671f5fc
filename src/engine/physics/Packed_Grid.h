// Packed_Grid: boxes sorted by the grid cell of their centre, so a search around a box reads a few contiguous runs.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/Grid_Cells.h"
#include "engine/scene/Transform_Math.h"

namespace eng {

// Laid out afresh for one sweep over many boxes that all moved: a counting sort by cell, so the
// boxes of one row of cells lie side by side in memory and a search reads them in order instead
// of chasing links through the whole set. The boxes are kept one array per number, so a search
// can test several at once. Spatial_Hash_Grid is the one to keep from step to step when few
// boxes move.
class Packed_Grid {
public:
    struct Item {
        Vec3 Center{0.0f};
        Vec3 Extent{0.0f};   // half sizes
        uint32_t Group = 0;  // the caller's
        uint32_t Flags = 0;  // the caller's
    };
    // The items in cell order (x fastest, then y, then z), one array per field. Each array holds
    // kPadding more entries after the last item (X is NaN there, the rest zero), so a group of
    // kPadding + 1 starting at any item may be read whole.
    static constexpr size_t kPadding = 3;
    struct Columns {
        const float *X, *Y, *Z, *Ex, *Ey, *Ez;
        const uint32_t *Id, *Flags, *Group;
    };

    // Lays out the `count` items items[ids[0]], items[ids[1]] ... in cells `cell_size` wide, each
    // known by its id. The items are read where the caller keeps them, so a sweep copies each
    // once. False, keeping nothing, when the cells between the items are far more than the items
    // (a sparse world): the caller searches another way.
    bool Build(float cell_size, const Item* items, const uint32_t* ids, size_t count);
    size_t Size() const { return count_; }
    Columns View() const {
        return {x_.data(),  y_.data(),  z_.data(),     ex_.data(),   ey_.data(),
                ez_.data(), id_.data(), flags_.data(), group_.data()};
    }

    // Calls run(begin, end) for each run [begin, end) of item indices whose centres lie in a row
    // of cells touched by the box `centre` +- `extent` (and perhaps a few more items): callers
    // test bounds themselves.
    template <class Run>
    void For_Each_Run(const Vec3& centre, const Vec3& extent, Run&& run) const {
        if (count_ == 0)
            return;
        const uint32_t* const starts = starts_.data();
        cells_.For_Each_Row(centre, extent, lo_, size_, std::numeric_limits<uint64_t>::max(),
                            [&](uint32_t first, uint32_t last) {
                                const uint32_t begin = starts[first], end = starts[last + 1];
                                if (begin < end)
                                    run(begin, end);
                            });
    }

private:
    Grid_Cells cells_;
    Grid_Cells::Cell lo_{0, 0, 0};    // the block's lowest cell
    Grid_Cells::Cell size_{0, 0, 0};  // its cells per axis
    size_t count_ = 0;
    std::vector<float> x_, y_, z_, ex_, ey_, ez_;
    std::vector<uint32_t> id_, flags_, group_;
    std::vector<uint32_t> starts_;              // per cell, its first item; one more at the end
    std::vector<Grid_Cells::Cell> item_cells_;  // scratch: per input item, its cell
    std::vector<uint32_t> slots_;               // scratch: per input item, its cell's index
    std::vector<uint32_t> order_;               // scratch: the ids in cell order
};

}  // namespace eng
