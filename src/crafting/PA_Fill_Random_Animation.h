// PA_Fill_Random_Animation: the light pattern in which the tubes light one at a time in a random order, then
// the sign blinks.
#pragma once

#include "crafting/Pipe_Animation.h"

namespace neon {

class PA_Fill_Random_Animation : public Pipe_Animation {
public:
    using Pipe_Animation::Pipe_Animation;

    float Step_Duration = 0.2f;  // seconds per step
    Table Frames;                // n + 12 rows x n columns, built when the pattern starts
    std::vector<size_t> Order;   // the tube lit alone in row i, drawn once per start

    // The table for tube order `order` (n = its size): row i lights only order[i], row n all,
    // then the blink tail.
    static Table Build_Table(const std::vector<size_t>& order);
    // The base start, then a new random order (uniform, without repeats) and its table.
    void Start_Animation(const std::vector<eng::Skinned_Mesh_Renderer*>& renderers) override;
    // Lights the row due now.
    void Update_Animation() override;
    // Tube k takes Frames[index][k].
    void Set_Frame(int index);
};

}  // namespace neon
