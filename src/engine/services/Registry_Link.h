// Registry_Link: an entry of a registry of long-lived objects; its use while unlinked ENG_ASSERT catches.
#pragma once

#include "engine/services/Engine_Assert.h"

namespace eng {

// Reads like the pointer it holds: assigned a T* (or null), tested in conditions, compared and
// passed on as a T*. Going through it (-> or *) while nothing is linked is a broken invariant:
// ENG_ASSERT stops there with `name` where asserts are compiled in, instead of a null dereference
// somewhere after. Code that may run while the link is empty tests it first.
template <class T>
class Registry_Link {
public:
    // `missing` is what the assert says, naming the link.
    explicit constexpr Registry_Link(const char* missing) : missing_(missing) {}

    Registry_Link& operator=(T* target) {
        target_ = target;
        return *this;
    }
    operator T*() const { return target_; }
    T* Get() const { return target_; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

private:
    T* Checked() const {
        ENG_ASSERT(target_ != nullptr, missing_);
        return target_;
    }

    T* target_ = nullptr;
    const char* missing_;
};

}  // namespace eng
