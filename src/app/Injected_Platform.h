// Injected_Platform: a real platform whose pointer input comes from code (the bot) instead of the user.
#pragma once

#include "engine/platform/Injected_Pointers.h"
#include "engine/platform/Platform.h"

namespace neon {

// Time, quitting and the platform's own events (keys, window) stay the real platform's; its pointer
// events are read and dropped, so a mouse in the window cannot fight the bot's finger.
class Injected_Platform final : public eng::Platform, public eng::Injected_Pointers {
public:
    explicit Injected_Platform(eng::Platform& real) : real_(real) {}

    void Poll_Input(std::vector<eng::Pointer_Event>& out) override;
    double Real_Time() const override { return real_.Real_Time(); }
    bool Quit_Requested() const override { return real_.Quit_Requested(); }
    // The save is where the real platform keeps it.
    std::unique_ptr<eng::Key_Value_Store> Open_Store(const std::string& location,
                                                     const eng::App_Identity& app) override {
        return real_.Open_Store(location, app);
    }

private:
    eng::Platform& real_;
    std::vector<eng::Pointer_Event> dropped_;
};

}  // namespace neon
