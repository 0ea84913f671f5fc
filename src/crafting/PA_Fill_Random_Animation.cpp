/*
 * Draws a fresh tube order on each start and turns it into Frames, after the base start because
 * the order covers Pipes.
 */
#include "crafting/PA_Fill_Random_Animation.h"

#include "engine/scene/Engine.h"

namespace neon {

Pipe_Animation::Table PA_Fill_Random_Animation::Build_Table(const std::vector<size_t>& order) {
    const size_t n = order.size();
    Table table;
    for (size_t i = 0; i < n; ++i) {
        std::vector<int32_t> row(n, 0);
        // Order {2, 0, 1} gives rows 001, 100, 010; an index outside the table leaves its row
        // dark.
        if (order[i] < n)
            row[order[i]] = 1;
        table.push_back(row);
    }
    table.emplace_back(n, 1);
    for (int lit : {1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1}) table.emplace_back(n, lit);
    return table;
}

void PA_Fill_Random_Animation::Start_Animation(const std::vector<eng::Skinned_Mesh_Renderer*>& renderers) {
    Pipe_Animation::Start_Animation(renderers);
    std::vector<size_t> remaining;
    for (size_t k = 0; k < Pipes.size(); ++k) remaining.push_back(k);
    Order.clear();
    while (!remaining.empty()) {
        // The upper bound must be exclusive: with one tube left, pick has to be 0.
        const int pick = Engine().Get_Random().Range(0, static_cast<int>(remaining.size()));
        Order.push_back(remaining[pick]);
        remaining.erase(remaining.begin() + pick);
    }
    Frames = Build_Table(Order);
}

}  // namespace neon
