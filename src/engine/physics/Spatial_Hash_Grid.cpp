#include "engine/physics/Spatial_Hash_Grid.h"

namespace eng {

void Spatial_Hash_Grid::Build(const uint32_t* ids, const Cell_Key* keys, size_t count) {
    std::fill(bucket_of_.begin(), bucket_of_.end(), None);
    count_ = 0;
    if (count == 0) {
        dense_ = true;
        origin_ = block_ = {0, 0, 0};
        heads_.clear();
        return;
    }

    Cell_Key lo = keys[0], hi = lo;
    for (size_t i = 0; i < count; ++i) {
        const Cell_Key k = keys[i];
        lo = {std::min(lo.x, k.x), std::min(lo.y, k.y), std::min(lo.z, k.z)};
        hi = {std::max(hi.x, k.x), std::max(hi.y, k.y), std::max(hi.z, k.z)};
    }
    // Dense while the block costs at most a few words per item, with room around the items for
    // them to move a little without a Build; otherwise hashed, with four buckets per item so that
    // most empty cells a query visits do not land among other items.
    const uint64_t dense_limit = std::max<uint64_t>(1024, uint64_t(count) * 8);
    size_t buckets = 0;
    dense_ = false;
    for (int32_t margin : {2, 1, 0}) {
        // Keys are clamped well inside int32, so the margin cannot overflow.
        const Cell_Key padded_lo{lo.x - margin, lo.y - margin, lo.z - margin};
        const Cell_Key padded_hi{hi.x + margin, hi.y + margin, hi.z + margin};
        const uint64_t cells = Grid_Cells::Cells_Between(padded_lo, padded_hi, dense_limit);
        if (cells <= dense_limit) {
            dense_ = true;
            origin_ = padded_lo;
            block_ = {padded_hi.x - padded_lo.x + 1, padded_hi.y - padded_lo.y + 1,
                      padded_hi.z - padded_lo.z + 1};
            buckets = static_cast<size_t>(cells);
            break;
        }
    }
    if (!dense_) {
        buckets = 64;
        while (buckets < count * 4) buckets *= 2;
        bucket_mask_ = static_cast<uint32_t>(buckets - 1);
        if (bucket_stamp_.size() != buckets) {
            bucket_stamp_.assign(buckets, 0u);
            query_stamp_ = 0;
        }
    }
    heads_.assign(buckets, None);
    for (size_t i = 0; i < count; ++i) Link(ids[i], Bucket_Of(keys[i]));
}

bool Spatial_Hash_Grid::Insert(uint32_t id, const Cell_Key& key) {
    if (dense_ && !In_Block(key))
        return false;
    Link(id, Bucket_Of(key));
    return true;
}

bool Spatial_Hash_Grid::Move(uint32_t id, const Cell_Key& key) {
    if (dense_ && !In_Block(key))
        return false;
    const uint32_t bucket = Bucket_Of(key);
    if (bucket_of_[id] != bucket) {
        Unlink(id);
        Link(id, bucket);
    }
    return true;
}

void Spatial_Hash_Grid::Remove(uint32_t id) {
    if (Is_Filed(id))
        Unlink(id);
}

void Spatial_Hash_Grid::Link(uint32_t id, uint32_t bucket) {
    if (id >= bucket_of_.size()) {
        bucket_of_.resize(id + 1, None);
        next_.resize(id + 1, None);
        prev_.resize(id + 1, None);
    }
    const uint32_t head = heads_[bucket];
    next_[id] = head;
    prev_[id] = None;
    if (head != None)
        prev_[head] = id;
    heads_[bucket] = id;
    bucket_of_[id] = bucket;
    ++count_;
}

void Spatial_Hash_Grid::Unlink(uint32_t id) {
    const uint32_t bucket = bucket_of_[id];
    if (prev_[id] != None)
        next_[prev_[id]] = next_[id];
    else
        heads_[bucket] = next_[id];
    if (next_[id] != None)
        prev_[next_[id]] = prev_[id];
    bucket_of_[id] = None;
    --count_;
}

}  // namespace eng
