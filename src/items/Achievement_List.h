// Achievement_List: one unlock list — which item unlocks at which level index — for one progression.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "items/Unlockable_Info.h"

namespace neon {

class Achievement_List : public eng::Component {
    ENG_COMPONENT(Achievement_List)
public:
    std::vector<Unlockable_Info> Achievements;

    // Writes the levels into the items, then sorts the list by level.
    void Awake() override;
    // Gives each listed item the level this list unlocks it at (the store's "Lvl N" and
    // "Reach Level N" read it).
    void Apply_Unlock_Levels();
    // Sorts by level, ascending; entries of equal level keep their listed order, so the item
    // presented for a level is always the first one listed for it.
    void Sort_Achievements();
    // Negative if `a` unlocks before `b`, positive if after, 0 at the same level.
    static int Compare_Achievement(const Unlockable_Info& a, const Unlockable_Info& b);
};

}  // namespace neon
