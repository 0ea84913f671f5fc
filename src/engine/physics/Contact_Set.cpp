#include "engine/physics/Contact_Set.h"

#include <algorithm>

namespace eng {

Contact_Set::Contact* Contact_Set::Find(uint32_t a, uint32_t b) {
    const uint32_t i = index_.Find(Pair_Table::Key(a, b));
    return i == Pair_Table::None ? nullptr : &contacts_[i];
}

const Contact_Set::Contact* Contact_Set::Find(uint32_t a, uint32_t b) const {
    const uint32_t i = index_.Find(Pair_Table::Key(a, b));
    return i == Pair_Table::None ? nullptr : &contacts_[i];
}

Contact_Set::Contact& Contact_Set::Add(uint32_t a, uint32_t b, uint64_t step) {
    const uint32_t top = std::max(a, b);
    if (partners_.size() <= top)
        partners_.resize(top + 1);
    Contact c;
    c.A = std::min(a, b);
    c.B = top;
    c.Seen_Step = step;
    index_.Set(Pair_Table::Key(a, b), static_cast<uint32_t>(contacts_.size()));
    contacts_.push_back(c);
    partners_[a].push_back(b);
    partners_[b].push_back(a);
    return contacts_.back();
}

void Contact_Set::Remove(uint32_t a, uint32_t b) {
    const uint64_t key = Pair_Table::Key(a, b);
    const uint32_t i = index_.Find(key);
    if (i == Pair_Table::None)
        return;
    Unlink(a, b);
    Unlink(b, a);
    index_.Erase(key);
    // The last contact fills the hole.
    const uint32_t last = static_cast<uint32_t>(contacts_.size() - 1);
    if (i != last) {
        contacts_[i] = contacts_[last];
        index_.Set(Pair_Table::Key(contacts_[i].A, contacts_[i].B), i);
    }
    contacts_.pop_back();
}

const std::vector<uint32_t>& Contact_Set::Partners(uint32_t slot) const {
    static const std::vector<uint32_t> none;
    return slot < partners_.size() ? partners_[slot] : none;
}

void Contact_Set::Unlink(uint32_t from, uint32_t partner) {
    std::vector<uint32_t>& list = partners_[from];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == partner) {
            list[i] = list.back();
            list.pop_back();
            return;
        }
}

}  // namespace eng
