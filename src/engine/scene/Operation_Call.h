// Operation_Call and Event: scene-bound calls of a component's registered parameterless operation.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {

struct Operation_Call {
    Ref<Component> Target;
    std::string Operation;  // a name the target's type registered

    // Calls the operation; a destroyed target is skipped. Returns whether it ran.
    bool Invoke() const;
};

// A list of calls made in order, such as a button's On_Click or a Tap_Button's On_Tap.
struct Event {
    std::vector<Operation_Call> Calls;
    void Invoke() const {
        for (size_t i = 0; i < Calls.size(); ++i) Calls[i].Invoke();
    }
};

}  // namespace eng
