// Pointer_Mapper: turns mouse and touch contacts in window points into the engine's pointer events.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/Letterbox.h"
#include "engine/platform/Platform.h"

namespace eng {

// The mouse is pointer 0; each finger gets the lowest free id from 1 for as long as it touches,
// so mouse and touch give the game the same press, drag-by-delta and release sequence.
class Pointer_Mapper {
public:
    static constexpr int64_t kMouse_Contact = -1;

    explicit Pointer_Mapper(const Letterbox& letterbox) : letterbox_(letterbox) {}

    // A contact starts at `window_point`. A second press of a contact already down is ignored.
    void Press(int64_t contact, Vec2 window_point, std::vector<Pointer_Event>& out);
    // A contact moved; only a contact that is down reports, and only a real movement.
    void Move(int64_t contact, Vec2 window_point, std::vector<Pointer_Event>& out);
    // A contact ends at `window_point`; it reports its last movement as a drag first.
    void Release(int64_t contact, Vec2 window_point, std::vector<Pointer_Event>& out);
    // Ends every contact where it last was (the window lost focus or the game paused).
    void Cancel_All(std::vector<Pointer_Event>& out);

    bool Any_Down() const { return !contacts_.empty(); }

private:
    struct Contact {
        int64_t Key;
        int Pointer_Id;
        Vec2 Last;  // logical position of the last event sent
    };
    Contact* Find(int64_t key);
    int Free_Id(int64_t key) const;

    const Letterbox& letterbox_;
    std::vector<Contact> contacts_;
};

}  // namespace eng
