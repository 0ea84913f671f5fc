// Injected_Platform: a real platform whose pointer input comes from code (the bot) instead of the user.
#pragma once

#include "engine/platform/Injected_Pointers.h"
#include "engine/platform/Platform_Relay.h"

namespace neon {

// Time, quitting, the save and the platform's own events (keys, window) stay the real platform's; its
// pointer events are read and dropped, so a mouse in the window cannot fight the bot's finger.
class Injected_Platform final : public eng::Platform_Relay, public eng::Injected_Pointers {
public:
    explicit Injected_Platform(eng::Platform& real) : Platform_Relay(real) {}

    void Poll_Input(std::vector<eng::Pointer_Event>& out) override;

private:
    std::vector<eng::Pointer_Event> dropped_;
};

}  // namespace neon
