#include "backends/headless/Headless_Platform.h"

namespace eng {

void Headless_Platform::Poll_Input(std::vector<Pointer_Event>& out) {
    Drain(out);
}

}  // namespace eng
