#include "engine/scene/Handle.h"

namespace eng {

std::vector<Handle_Registry::Slot>& Handle_Registry::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty so that {0, 0} is null
    return slots;
}

std::vector<uint32_t>& Handle_Registry::Free_List() {
    static std::vector<uint32_t> free_list;
    return free_list;
}

Handle Handle_Registry::Acquire(Engine_Object* object) {
    auto& slots = Slots();
    auto& free_list = Free_List();
    uint32_t index;
    if (!free_list.empty()) {
        index = free_list.back();
        free_list.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
        Publish(slots);
    }
    Slot& slot = slots[index];
    slot.object = object;
    if (++slot.generation == 0)
        slot.generation = 1;  // skip the null generation on wrap-around
    return {index, slot.generation};
}

void Handle_Registry::Release(Handle handle) {
    auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size())
        return;
    Slot& slot = slots[handle.index];
    if (slot.generation != handle.generation)
        return;
    slot.object = nullptr;
    // Bump on release too, so the handle is dead even before the slot is reused.
    if (++slot.generation == 0)
        slot.generation = 1;
    Free_List().push_back(handle.index);
}

size_t Handle_Registry::Live_Count() { return Slots().size() - 1 - Free_List().size(); }

}  // namespace eng
