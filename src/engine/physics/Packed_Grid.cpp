#include "engine/physics/Packed_Grid.h"

namespace eng {

bool Packed_Grid::Build(float cell_size, const Item* items, size_t count) {
    items_.clear();
    inverse_cell_ = 1.0f / cell_size;
    if (count == 0)
        return true;
    cells_.resize(count);
    int32_t lo[3], hi[3];
    for (int a = 0; a < 3; ++a) lo[a] = hi[a] = Cell_Of(items[0].Center[a]);
    for (size_t i = 0; i < count; ++i)
        for (int a = 0; a < 3; ++a) {
            const int32_t c = Cell_Of(items[i].Center[a]);
            lo[a] = std::min(lo[a], c);
            hi[a] = std::max(hi[a], c);
        }
    // A few cells per item at most: the starts cost a word a cell, and a sweep over empty cells
    // costs more than it saves.
    const uint64_t limit = std::max<uint64_t>(1024, uint64_t(count) * 4);
    uint64_t cells = 1;
    for (int a = 0; a < 3; ++a) {
        const uint64_t span = uint64_t(int64_t(hi[a]) - lo[a] + 1);
        if (span > limit / cells)
            return false;
        cells *= span;
    }
    for (int a = 0; a < 3; ++a) {
        lo_[a] = lo[a];
        size_[a] = hi[a] - lo[a] + 1;
    }
    // Counting sort: count per cell, turn counts into starts, then place each item.
    starts_.assign(size_t(cells) + 1, 0u);
    for (size_t i = 0; i < count; ++i) {
        const Vec3& p = items[i].Center;
        const uint32_t cell =
            Row_Of(Cell_Of(p.y) - lo_[1], Cell_Of(p.z) - lo_[2]) + uint32_t(Cell_Of(p.x) - lo_[0]);
        cells_[i] = cell;
        ++starts_[cell + 1];
    }
    for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
    items_.resize(count);
    // starts_[cell] walks forward while placing, ending at the next cell's start; shifting back
    // by one cell afterwards restores the starts.
    for (size_t i = 0; i < count; ++i) items_[starts_[cells_[i]]++] = items[i];
    for (size_t c = starts_.size() - 1; c > 0; --c) starts_[c] = starts_[c - 1];
    starts_[0] = 0;
    return true;
}

}  // namespace eng
