// Ref<T>: a weak, generation-checked handle to an engine object that tests false once it is destroyed.
#pragma once

#include <type_traits>

#include "engine/scene/Handle.h"
#include "engine/services/Engine_Assert.h"

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Implicit from a raw pointer: the usual way to store a reference.
    Ref(T* object) : handle_(object ? Base(object)->Get_Handle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The target, or null once it has been destroyed.
    T* Get() const { return Downcast(Handle_Registry::Resolve(handle_)); }
    // Only on a live target: a dead one is caught by ENG_ASSERT where asserts are on.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    Handle Get_Handle() const { return handle_; }
    // Same target (or both null). A destroyed target compares equal to null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* Checked() const {
        T* target = Get();
        ENG_ASSERT(target != nullptr, "dereference of a dead or null handle");
        return target;
    }
    template <class U>
    static const Engine_Object* Base(U* object) {
        return static_cast<const Engine_Object*>(object);
    }
    // Refs are only ever made from T*, so a live target really is a T.
    static T* Downcast(Engine_Object* object) { return static_cast<T*>(object); }

    Handle handle_;
};

}  // namespace eng
