#include "crafting/PA_Blink_Animation.h"

namespace neon {

PA_Blink_Animation::PA_Blink_Animation(eng::Engine& engine) : Pipe_Animation(engine), Frames(Build_Table()) {}

Pipe_Animation::Table PA_Blink_Animation::Build_Table() {
    Table table;
    for (int lit : {0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1}) table.push_back({lit});
    return table;
}

void PA_Blink_Animation::Update_Animation() {
    Set_Frame(Current_Row(Frames.size(), Step_Duration));
}

void PA_Blink_Animation::Set_Frame(int index) {
    if (index < 0 || static_cast<size_t>(index) >= Frames.size())
        return;
    Apply_Row(Frames[index], true);
}

}  // namespace neon
