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
        uint64_t Seen_Step = 0;  // last step that found the overlap
        bool Told_A = false, Told_B = false;

        // Whether `side` (A or B) has been told.
        bool& Told(uint32_t side) { return side == A ? Told_A : Told_B; }
        bool Told(uint32_t side) const { return side == A ? Told_A : Told_B; }
    };

    // The contact of slots a and b (either order), or null. Valid until the next Add or Remove.
    Contact* Find(uint32_t a, uint32_t b);
    const Contact* Find(uint32_t a, uint32_t b) const;
    // Adds the contact of a and b, which must not exist yet, found at `step`.
    Contact& Add(uint32_t a, uint32_t b, uint64_t step);
    // Removes the contact of a and b if there is one.
    void Remove(uint32_t a, uint32_t b);

    const std::vector<Contact>& All() const { return contacts_; }
    // The slots that `slot` has contacts with, in no particular order.
    const std::vector<uint32_t>& Partners(uint32_t slot) const;

private:
    void Unlink(uint32_t from, uint32_t partner);

    std::vector<Contact> contacts_;
    Pair_Table index_;                             // slot pair -> index into contacts_
    std::vector<std::vector<uint32_t>> partners_;  // per slot
};

}  // namespace eng
