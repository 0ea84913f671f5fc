// Injected_Pointers: pointer events made by code (tests, scripts, the bot) instead of a finger.
#pragma once

#include <deque>
#include <vector>

#include "engine/platform/Platform.h"

namespace eng {

class Injected_Pointers {
public:
    virtual ~Injected_Pointers() = default;

    // Queues an event for the next input phase.
    void Push(const Pointer_Event& e) { queue_.push_back(e); }
    // A contact starts at `position` (logical pixels).
    void Pointer_Down(Vec2 position, int pointer = 0);
    // The contact moves by `delta`; the event carries the new position.
    void Pointer_Drag(Vec2 delta, int pointer = 0);
    // The contact ends at `position`.
    void Pointer_Up(Vec2 position, int pointer = 0);
    // Where the pointer is after the queued events (drags move it by their deltas).
    Vec2 Pointer_Position() const { return pointer_; }
    bool Has_Queued() const { return !queue_.empty(); }

protected:
    // Appends the queued events to `out`, oldest first, and empties the queue.
    void Drain(std::vector<Pointer_Event>& out);

private:
    std::deque<Pointer_Event> queue_;
    Vec2 pointer_{0.0f};
};

}  // namespace eng
