// Weak identities for engine objects: a slot index plus a generation, so stale handles test false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Engine_Object;

// A handle names a slot and the generation the slot had when the handle was made.
// Generation 0 is never issued, so a default handle is null.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool operator==(const Handle&) const = default;
};

// Process-wide table of live engine objects. Main thread only, like the rest of the engine.
class Handle_Registry {
public:
    // Issues a fresh handle for `object`; called by Engine_Object's constructor.
    static Handle Acquire(Engine_Object* object);
    // Retires `handle`: every copy of it resolves to null from now on.
    static void Release(Handle handle);
    // The live object behind `handle`, or null if it was released or never issued.
    // Inline and free of the table's function-local static: every Ref dereference comes here.
    static Engine_Object* Resolve(Handle handle) {
        if (handle.index >= slot_count_)
            return nullptr;
        const Slot& slot = slot_data_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    // Number of live objects (for leak checks in tests).
    static size_t Live_Count();

private:
    struct Slot {
        Engine_Object* object = nullptr;
        uint32_t generation = 0;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& Free_List();
    static void Publish(std::vector<Slot>& slots) {
        slot_data_ = slots.data();
        slot_count_ = slots.size();
    }
    // The table's storage as Resolve reads it; zero (nothing resolves) until the first Acquire.
    static inline const Slot* slot_data_ = nullptr;
    static inline size_t slot_count_ = 0;
};

// Base of everything a Ref<T> can point at. Not copyable: identity is the point.
class Engine_Object {
public:
    Engine_Object() : handle_(Handle_Registry::Acquire(this)) {}
    Engine_Object(const Engine_Object&) = delete;
    Engine_Object& operator=(const Engine_Object&) = delete;
    virtual ~Engine_Object() { Handle_Registry::Release(handle_); }

    Handle Get_Handle() const { return handle_; }

private:
    Handle handle_;
};

}  // namespace eng
