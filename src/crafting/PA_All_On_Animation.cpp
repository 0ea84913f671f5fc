/*
 * Updated is never cleared here, so later updates return before touching a tube.
 */
#include "crafting/PA_All_On_Animation.h"

namespace neon {

void PA_All_On_Animation::Update_Animation() {
    if (Updated)
        return;
    Updated = true;
    for (size_t k = 0; k < Pipes.size(); ++k) Set_Pipe_Lit(k, true);
}

}  // namespace neon
