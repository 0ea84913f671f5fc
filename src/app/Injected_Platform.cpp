#include "app/Injected_Platform.h"

namespace neon {

void Injected_Platform::Poll_Input(std::vector<eng::Pointer_Event>& out) {
    // The real platform still has to drain its queue (keys, resizes, quit) every frame.
    dropped_.clear();
    Real().Poll_Input(dropped_);
    Drain(out);
}

}  // namespace neon
