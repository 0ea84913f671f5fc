// PA_Fill_Two_Ways_Animation: the light pattern in which the tubes light up in order, go dark in reverse
// order, then the sign blinks.
#pragma once

#include "crafting/Pipe_Animation.h"

namespace neon {

class PA_Fill_Two_Ways_Animation : public Pipe_Animation {
public:
    using Pipe_Animation::Pipe_Animation;

    float Step_Duration = 0.2f;  // seconds per step
    Table Frames;                // 2n + 12 rows x n columns, built when the pattern starts

    // The table for `n` tubes: fill up (rows 0 .. n-1), empty from the highest tube down
    // (rows n .. 2n-1), all dark (row 2n), then the blink tail.
    static Table Build_Table(size_t n);
    // The base start, then the table for the number of tubes.
    void Start_Animation(const std::vector<eng::Skinned_Mesh_Renderer*>& renderers) override;
    // Lights the row due now.
    void Update_Animation() override;
    // Tube k takes Frames[index][k].
    void Set_Frame(int index);
};

}  // namespace neon
