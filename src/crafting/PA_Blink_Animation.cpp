/*
 * Fills Frames once, at construction, because the single-column table does not depend on the
 * number of tubes.
 */
#include "crafting/PA_Blink_Animation.h"

namespace neon {

PA_Blink_Animation::PA_Blink_Animation(eng::Engine& engine) : Table_Animation(engine, true) {
    Frames = Build_Table();
}

Pipe_Animation::Table PA_Blink_Animation::Build_Table() {
    Table table;
    for (int lit : {0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1}) table.push_back({lit});
    return table;
}

}  // namespace neon
