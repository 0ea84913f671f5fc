// PA_Blink_Animation: the light pattern in which every tube blinks together, 12 steps a cycle.
#pragma once

#include "crafting/Table_Animation.h"

namespace neon {

class PA_Blink_Animation : public Table_Animation {
public:
    // Builds the one-column table shared by all tubes.
    explicit PA_Blink_Animation(eng::Engine& engine);

    // The table, 12 rows x 1 column that every tube takes: 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1.
    static Table Build_Table();
};

}  // namespace neon
