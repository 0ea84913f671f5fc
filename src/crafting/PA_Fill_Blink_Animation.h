// PA_Fill_Blink_Animation: the light pattern in which the tubes light up one after another, then the whole
// sign blinks.
#pragma once

#include "crafting/Table_Animation.h"

namespace neon {

class PA_Fill_Blink_Animation : public Table_Animation {
public:
    explicit PA_Fill_Blink_Animation(eng::Engine& engine) : Table_Animation(engine, false) {}

    // The table for `n` tubes: row i (i < n) lights tubes 0 .. i-1, row n all, then the blink tail.
    static Table Build_Table(size_t n);
    // The base start, then Frames for the number of tubes (n + 12 rows x n columns, tube k in
    // column k).
    void Start_Animation(const std::vector<eng::Skinned_Mesh_Renderer*>& renderers) override;
};

}  // namespace neon
