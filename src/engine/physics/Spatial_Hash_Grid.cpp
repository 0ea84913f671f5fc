#include "engine/physics/Spatial_Hash_Grid.h"

namespace eng {

void Spatial_Hash_Grid::Build(float cell_size, const Grid_Item* items, size_t count) {
    cell_size_ = cell_size;
    inverse_cell_ = 1.0f / cell_size;
    items_.resize(count);
    if (count == 0)
        return;

    item_keys_.resize(count);
    Cell_Key lo = Key_Of(items[0].Center), hi = lo;
    for (size_t i = 0; i < count; ++i) {
        const Cell_Key k = Key_Of(items[i].Center);
        // Field by field: a whole-struct store here is read back as one word and stalls.
        item_keys_[i].x = k.x;
        item_keys_[i].y = k.y;
        item_keys_[i].z = k.z;
        lo = {std::min(lo.x, k.x), std::min(lo.y, k.y), std::min(lo.z, k.z)};
        hi = {std::max(hi.x, k.x), std::max(hi.y, k.y), std::max(hi.z, k.z)};
    }
    // Dense while the block costs at most a few words per item; otherwise hashed, with four
    // buckets per item so that most empty cells a query visits do not land among other items.
    const uint64_t dense_limit = std::max<uint64_t>(256, uint64_t(count) * 8);
    const uint64_t dense_cells = Cells_Between(lo, hi, dense_limit);
    size_t buckets;
    dense_ = dense_cells <= dense_limit;
    if (dense_) {
        origin_ = lo;
        size_ = {hi.x - lo.x + 1, hi.y - lo.y + 1, hi.z - lo.z + 1};
        buckets = static_cast<size_t>(dense_cells);
    } else {
        buckets = 64;
        while (buckets < count * 4) buckets *= 2;
        bucket_mask_ = static_cast<uint32_t>(buckets - 1);
        if (bucket_stamp_.size() != buckets) {
            bucket_stamp_.assign(buckets, 0u);
            query_stamp_ = 0;
        }
    }

    bucket_start_.assign(buckets + 1, 0u);
    item_buckets_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t b = Bucket_Of(item_keys_[i]);
        item_buckets_[i] = b;
        ++bucket_start_[b + 1];
    }
    for (size_t b = 0; b < buckets; ++b) bucket_start_[b + 1] += bucket_start_[b];
    // Filled from the back so each bucket keeps input order without a second cursor array.
    for (size_t i = count; i-- > 0;) items_[--bucket_start_[item_buckets_[i] + 1]] = items[i];
    // Each bucket_start_[b + 1] now holds bucket b's first item; move the starts down one place.
    for (size_t b = 0; b < buckets; ++b) bucket_start_[b] = bucket_start_[b + 1];
    bucket_start_[buckets] = static_cast<uint32_t>(count);
}

}  // namespace eng
