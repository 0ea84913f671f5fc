// Contact_Set: the physics world's current overlaps, found by pair in one probe and listed per collider.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Pair_Table.h"

namespace eng {

// Colliders are named by their slot in the world; a slot's contacts are removed before the slot
// is reused.
class Contact_Set {
public:
    // An overlap between slots A < B, and which sides have been told of it.
    struct Contact {
        uint32_t A = 0, B = 0;
        // Last step whose search around changed colliders found the overlap (a search over
        // everything settles its contacts in Assign and leaves this as it was).
        uint64_t Seen_Step = 0;
        bool Told_A = false, Told_B = false;

        // Whether `side` (A or B) has been told.
        bool Told(uint32_t side) const { return side == A ? Told_A : Told_B; }
    };

    // The contact of slots a and b (either order), or null. Valid until the next Add or Remove.
    Contact* Find(uint32_t a, uint32_t b);
    const Contact* Find(uint32_t a, uint32_t b) const;
    // Adds the contact of a and b, which must not exist yet, found at `step`.
    Contact& Add(uint32_t a, uint32_t b, uint64_t step);
    // Removes the contact of a and b if there is one.
    void Remove(uint32_t a, uint32_t b);
    // Notes that `side` (A or B of `c`) has been told of the contact.
    void Tell(Contact& c, uint32_t side);

    // Makes the set exactly the pairs in `found` (Pair_Table keys in any order, repeats allowed;
    // what the vector holds afterwards is unspecified), as a search over every collider finds them. First calls
    // held(contact) for each contact kept that has a side not yet told, then ended(contact) for
    // each contact not found, before removing it, then added(contact) for each new one, found at
    // `step`. A kept contact costs no lookup: both lists are walked in key order, the contacts'
    // from the previous call when nothing was added or removed in between.
    template <class Held, class Ended, class Added>
    void Assign(std::vector<uint64_t>& found, uint64_t step, Held&& held, Ended&& ended, Added&& added);

    const std::vector<Contact>& All() const { return contacts_; }
    // The slots that `slot` has contacts with, in no particular order.
    const std::vector<uint32_t>& Partners(uint32_t slot) const;

    // Sorts pair keys and drops repeats, in time linear in their number (a radix sort; `scratch`
    // holds its buffers from call to call).
    struct Sort_Scratch {
        std::vector<uint64_t> Keys;
        std::vector<uint32_t> Packed[2];  // the keys squeezed into 32 bits, when they fit
        std::vector<uint32_t> Counts;
    };
    static void Sort_Keys(std::vector<uint64_t>& keys, Sort_Scratch& scratch);

private:
    void Unlink(uint32_t from, uint32_t partner);
    static bool Untold(const Contact& c) { return !(c.Told_A && c.Told_B); }
    static uint32_t Low(uint64_t key) { return uint32_t(key >> 32); }
    static uint32_t High(uint64_t key) { return uint32_t(key); }

    std::vector<Contact> contacts_;
    Pair_Table index_;                             // slot pair -> index into contacts_
    std::vector<std::vector<uint32_t>> partners_;  // per slot
    size_t untold_ = 0;                            // contacts with a side not yet told
    // The keys of every contact, sorted, while sorted_valid_: Assign leaves them so, and an Add or
    // Remove outside it spoils them.
    std::vector<uint64_t> sorted_;
    bool sorted_valid_ = true;
    Sort_Scratch scratch_;  // Assign's
    std::vector<uint64_t> gone_, fresh_;
};

template <class Held, class Ended, class Added>
void Contact_Set::Assign(std::vector<uint64_t>& found, uint64_t step, Held&& held, Ended&& ended,
                         Added&& added) {
    Sort_Keys(found, scratch_);
    if (!sorted_valid_) {
        sorted_.clear();
        for (const Contact& c : contacts_) sorted_.push_back(Pair_Table::Key(c.A, c.B));
        Sort_Keys(sorted_, scratch_);
    }
    gone_.clear();
    fresh_.clear();
    const size_t untold = untold_;
    size_t i = 0, j = 0;
    while (i < found.size() && j < sorted_.size()) {
        if (found[i] < sorted_[j]) {
            fresh_.push_back(found[i++]);
        } else if (sorted_[j] < found[i]) {
            gone_.push_back(sorted_[j++]);
        } else {
            if (untold != 0) {
                const Contact& c = *Find(Low(found[i]), High(found[i]));
                if (Untold(c))
                    held(c);
            }
            ++i;
            ++j;
        }
    }
    fresh_.insert(fresh_.end(), found.begin() + long(i), found.end());
    gone_.insert(gone_.end(), sorted_.begin() + long(j), sorted_.end());
    for (uint64_t key : gone_) {
        ended(*Find(Low(key), High(key)));
        Remove(Low(key), High(key));
    }
    for (uint64_t key : fresh_) added(Add(Low(key), High(key), step));
    // The contacts are now the pairs found.
    sorted_.swap(found);
    sorted_valid_ = true;
}

}  // namespace eng
