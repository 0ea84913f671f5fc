#include "backends/headless/Headless_Platform.h"

#include "engine/services/Sqlite_Key_Value_Store.h"

namespace eng {

std::unique_ptr<Key_Value_Store> Headless_Platform::Open_Store(const std::string& location) {
    return Sqlite_Key_Value_Store::Open_Location(location);
}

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
