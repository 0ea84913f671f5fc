// PA_Fill_Random_Animation: the light pattern in which the tubes light one at a time in a random order, then
// the sign blinks.
#pragma once

#include "crafting/Table_Animation.h"

namespace neon {

class PA_Fill_Random_Animation : public Table_Animation {
public:
    explicit PA_Fill_Random_Animation(eng::Engine& engine) : Table_Animation(engine, false) {}

    std::vector<size_t> Order;  // the tube lit alone in row i, drawn once per start

    // The table for tube order `order` (n = its size): row i lights only order[i], row n all,
    // then the blink tail.
    static Table Build_Table(const std::vector<size_t>& order);
    // Frames (n + 12 rows x n columns, tube k in column k): the base start, then a new random
    // order (uniform, without repeats) and its table.
    void Start_Animation(const std::vector<eng::Skinned_Mesh_Renderer*>& renderers) override;
};

}  // namespace neon
