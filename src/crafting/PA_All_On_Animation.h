// PA_All_On_Animation: the light pattern that lights every tube once and then leaves the materials alone.
#pragma once

#include "crafting/Pipe_Animation.h"

namespace neon {

class PA_All_On_Animation : public Pipe_Animation {
public:
    using Pipe_Animation::Pipe_Animation;

    bool Updated = false;  // the tubes have been lit

    // Lights every tube on the first call only, so a material set later by other code stays.
    void Update_Animation() override;
};

}  // namespace neon
