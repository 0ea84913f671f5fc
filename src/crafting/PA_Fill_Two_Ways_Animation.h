// PA_Fill_Two_Ways_Animation: the light pattern in which the tubes light up in order, go dark in reverse
// order, then the sign blinks.
#pragma once

#include "crafting/Table_Animation.h"

namespace neon {

class PA_Fill_Two_Ways_Animation : public Table_Animation {
public:
    explicit PA_Fill_Two_Ways_Animation(eng::Engine& engine) : Table_Animation(engine, false) {}

    // The table for `n` tubes: fill up (rows 0 .. n-1), empty from the highest tube down
    // (rows n .. 2n-1), all dark (row 2n), then the blink tail.
    static Table Build_Table(size_t n);
    // The base start, then Frames for the number of tubes (2n + 12 rows x n columns, tube k in
    // column k).
    void Start_Animation(const std::vector<eng::Skinned_Mesh_Renderer*>& renderers) override;
};

}  // namespace neon
