// PA_Blink_Animation: the light pattern in which every tube blinks together, 12 steps a cycle.
#pragma once

#include "crafting/Pipe_Animation.h"

namespace neon {

class PA_Blink_Animation : public Pipe_Animation {
public:
    // Builds the one-column table shared by all tubes.
    explicit PA_Blink_Animation(eng::Engine& engine);

    float Step_Duration = 0.2f;  // seconds per step
    Table Frames;                // 12 rows x 1 column

    // The table: 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1.
    static Table Build_Table();
    // Lights the row due now.
    void Update_Animation() override;
    // Every tube takes Frames[index][0].
    void Set_Frame(int index);
};

}  // namespace neon
