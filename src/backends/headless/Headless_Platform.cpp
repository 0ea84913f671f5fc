#include "backends/headless/Headless_Platform.h"

namespace eng {

void Headless_Platform::Poll_Input(std::vector<Pointer_Event>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

void Headless_Platform::Pointer_Down(Vec2 position, int pointer) {
    pointer_ = position;
    Push({Pointer_Event::Kind::Down, position, Vec2(0.0f), pointer});
}

void Headless_Platform::Pointer_Drag(Vec2 delta, int pointer) {
    pointer_ += delta;
    Push({Pointer_Event::Kind::Drag, pointer_, delta, pointer});
}

void Headless_Platform::Pointer_Up(Vec2 position, int pointer) {
    pointer_ = position;
    Push({Pointer_Event::Kind::Up, position, Vec2(0.0f), pointer});
}

}  // namespace eng
