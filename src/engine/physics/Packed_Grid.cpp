#include "engine/physics/Packed_Grid.h"

#include <algorithm>
#include <limits>

namespace eng {

bool Packed_Grid::Build(float cell_size, const Item* items, const uint32_t* ids, size_t count) {
    count_ = 0;
    cells_.Set_Cell_Size(cell_size);
    if (count == 0)
        return true;
    item_cells_.resize(count);
    slots_.resize(count);
    order_.resize(count);
    Grid_Cells::Cell lo = cells_.Cell_Of(items[ids[0]].Center), hi = lo;
    for (size_t i = 0; i < count; ++i) {
        const Grid_Cells::Cell c = item_cells_[i] = cells_.Cell_Of(items[ids[i]].Center);
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    // A few cells per item at most: the starts cost a word a cell, and a sweep over empty cells
    // costs more than it saves.
    const uint64_t limit = std::max<uint64_t>(1024, uint64_t(count) * 4);
    const uint64_t cells = Grid_Cells::Cells_Between(lo, hi, limit);
    if (cells > limit)
        return false;
    lo_ = lo;
    size_ = {hi.x - lo.x + 1, hi.y - lo.y + 1, hi.z - lo.z + 1};
    // Counting sort: count per cell, turn counts into starts, then place each item.
    starts_.assign(size_t(cells) + 1, 0u);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t cell = Grid_Cells::Index_In(lo_, size_, item_cells_[i]);
        slots_[i] = cell;
        ++starts_[cell + 1];
    }
    for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
    // The order is sorted first and the items then copied in it, so the nine arrays are written
    // front to back. starts_[cell] walks forward while placing, ending at the next cell's start;
    // shifting back by one cell afterwards restores the starts.
    for (size_t i = 0; i < count; ++i) order_[starts_[slots_[i]]++] = ids[i];
    for (size_t c = starts_.size() - 1; c > 0; --c) starts_[c] = starts_[c - 1];
    starts_[0] = 0;
    const size_t padded = count + kPadding;
    for (std::vector<float>* column : {&x_, &y_, &z_, &ex_, &ey_, &ez_}) column->resize(padded);
    for (std::vector<uint32_t>* column : {&id_, &flags_, &group_}) column->resize(padded);
    for (size_t at = 0; at < count; ++at) {
        const uint32_t id = order_[at];
        const Item& item = items[id];
        x_[at] = item.Center.x;
        y_[at] = item.Center.y;
        z_[at] = item.Center.z;
        ex_[at] = item.Extent.x;
        ey_[at] = item.Extent.y;
        ez_[at] = item.Extent.z;
        id_[at] = id;
        flags_[at] = item.Flags;
        group_[at] = item.Group;
    }
    // The spare entries overlap nothing.
    for (size_t i = count; i < padded; ++i) {
        x_[i] = std::numeric_limits<float>::quiet_NaN();
        y_[i] = z_[i] = ex_[i] = ey_[i] = ez_[i] = 0.0f;
        id_[i] = flags_[i] = group_[i] = 0;
    }
    count_ = count;
    return true;
}

}  // namespace eng
