// Game_Callback: a parameterless call of a component's member that can be compared, so a listener list can
// refuse a second registration of the same call.
#pragma once

#include <array>
#include <cstring>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Game_Callback {
public:
    Game_Callback() = default;
    template <class T>
    static Game_Callback Make(T& target, void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(Key_Bytes), "member pointer larger than expected");
        Game_Callback c;
        c.target_ = &target;
        std::memcpy(c.key_.data(), &method, sizeof(method));
        c.call_ = [method](eng::Component& t) { (static_cast<T&>(t).*method)(); };
        return c;
    }

    // Null once the target has been destroyed.
    explicit operator bool() const { return static_cast<bool>(target_) && static_cast<bool>(call_); }
    void operator()() const {
        if (auto* t = target_.Get())
            call_(*t);
    }
    friend bool operator==(const Game_Callback& a, const Game_Callback& b) {
        return a.target_.Get_Handle() == b.target_.Get_Handle() && a.key_ == b.key_;
    }

private:
    using Key_Bytes = std::array<unsigned char, 2 * sizeof(void*)>;
    eng::Ref<eng::Component> target_;
    Key_Bytes key_{};
    std::function<void(eng::Component&)> call_;
};

}  // namespace neon
