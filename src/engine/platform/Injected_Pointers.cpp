/*
 * Down, drag and up update one tracked position, shared by all pointer ids, as they queue: down at
 * (10, 10) then drag by (5, 0) queues the drag at (15, 10).
 */
#include "engine/platform/Injected_Pointers.h"

namespace eng {

void Injected_Pointers::Drain(std::vector<Pointer_Event>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

void Injected_Pointers::Pointer_Down(Vec2 position, int pointer) {
    pointer_ = position;
    Push({Pointer_Event::Kind::Down, position, Vec2(0.0f), pointer});
}

void Injected_Pointers::Pointer_Drag(Vec2 delta, int pointer) {
    pointer_ += delta;
    Push({Pointer_Event::Kind::Drag, pointer_, delta, pointer});
}

void Injected_Pointers::Pointer_Up(Vec2 position, int pointer) {
    pointer_ = position;
    Push({Pointer_Event::Kind::Up, position, Vec2(0.0f), pointer});
}

}  // namespace eng
