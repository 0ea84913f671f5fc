// Headless_Platform: the first-class backend with no window. Supports: a virtual clock that advances
// only when told, and pointer events injected by tests, scripts and the bot. Does not support: a
// display (its renderer counts frames), real audio output (audio players report what they play).
#pragma once

#include "engine/platform/Injected_Pointers.h"
#include "engine/platform/Platform.h"

namespace eng {

// Pointer events are injected (Injected_Pointers) and reported at the next input phase.
class Headless_Platform final : public Platform, public Injected_Pointers {
public:
    void Poll_Input(std::vector<Pointer_Event>& out) override;
    double Real_Time() const override { return clock_; }
    bool Quit_Requested() const override { return quit_; }
    // A file store as on the desktop, so the runner's --save behaves as the game's.
    std::unique_ptr<Key_Value_Store> Open_Store(const std::string& location,
                                                const App_Identity& app) override;

    // Advances the virtual clock; the runner calls it once per frame with the frame's delta.
    void Advance_Clock(double seconds) { clock_ += seconds; }
    // Sets the virtual clock to an exact reading (a replay restores the recorded one).
    void Set_Clock(double seconds) { clock_ = seconds; }
    void Request_Quit() { quit_ = true; }

private:
    double clock_ = 0;
    bool quit_ = false;
};

}  // namespace eng
