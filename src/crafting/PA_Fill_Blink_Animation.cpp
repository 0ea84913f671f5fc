/*
 * Rebuilds Frames on each start, after the base start, because the table's size follows the number
 * of Pipes.
 */
#include "crafting/PA_Fill_Blink_Animation.h"

namespace neon {

Pipe_Animation::Table PA_Fill_Blink_Animation::Build_Table(size_t n) {
    Table table;
    for (size_t i = 0; i < n; ++i) {
        std::vector<int32_t> row(n, 0);
        // For n = 3 the loop yields 000, 100, 110; the full row 111 follows below.
        for (size_t k = 0; k < i; ++k) row[k] = 1;
        table.push_back(row);
    }
    table.emplace_back(n, 1);
    for (int lit : {1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1}) table.emplace_back(n, lit);
    return table;
}

void PA_Fill_Blink_Animation::Start_Animation(const std::vector<eng::Skinned_Mesh_Renderer*>& renderers) {
    Pipe_Animation::Start_Animation(renderers);
    Frames = Build_Table(Pipes.size());
}

}  // namespace neon
