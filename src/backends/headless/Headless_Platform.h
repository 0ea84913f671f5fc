// Headless_Platform: the first-class backend with no window. Supports: a virtual clock that advances
// only when told, and pointer events injected by tests, scripts and the bot. Does not support: a
// display (its renderer counts frames), real audio output (audio players report what they play).
#pragma once

#include <deque>

#include "engine/platform/Platform.h"

namespace eng {

class Headless_Platform final : public Platform {
public:
    void Poll_Input(std::vector<Pointer_Event>& out) override;
    double Real_Time() const override { return clock_; }
    bool Quit_Requested() const override { return quit_; }
    // A file store as on the desktop, so the runner's --save behaves as the game's.
    std::unique_ptr<Key_Value_Store> Open_Store(const std::string& location) override;

    // Advances the virtual clock; the runner calls it once per frame with the frame's delta.
    void Advance_Clock(double seconds) { clock_ += seconds; }
    // Queues events for the next frame's input phase.
    void Push(const Pointer_Event& e) { queue_.push_back(e); }
    void Pointer_Down(Vec2 position, int pointer = 0);
    void Pointer_Drag(Vec2 delta, int pointer = 0);
    void Pointer_Up(Vec2 position, int pointer = 0);
    // Where the pointer is after the queued events (drags move it by their deltas).
    Vec2 Pointer_Position() const { return pointer_; }
    void Request_Quit() { quit_ = true; }

private:
    std::deque<Pointer_Event> queue_;
    double clock_ = 0;
    Vec2 pointer_{0.0f};
    bool quit_ = false;
};

}  // namespace eng
