// Platform_Relay: a platform standing in front of another and passing every call on to it; a subclass
// overrides only what it changes (where pointer input goes, which clock it reads) and keeps the rest.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace eng {

class Platform_Relay : public Platform {
public:
    explicit Platform_Relay(Platform& real) : real_(real) {}

    void Poll_Input(std::vector<Pointer_Event>& out) override { real_.Poll_Input(out); }
    double Real_Time() const override { return real_.Real_Time(); }
    bool Quit_Requested() const override { return real_.Quit_Requested(); }
    // The save is where the real platform keeps it.
    std::unique_ptr<Key_Value_Store> Open_Store(const std::string& location,
                                                const App_Identity& app) override {
        return real_.Open_Store(location, app);
    }

protected:
    Platform& Real() const { return real_; }

private:
    Platform& real_;
};

}  // namespace eng
