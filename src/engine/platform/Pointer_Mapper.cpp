/*
 * Keeps a list of the contacts that are down and appends Down, Drag and Up events in logical
 * coordinates to the caller's vector. Press adds an entry, Move and Release look it up by key, and
 * Release or Cancel_All drops it; an unknown key sends nothing. Each entry holds the position last
 * sent, so a contact's drag deltas add up to its whole path from Down to Up.
 */
#include "engine/platform/Pointer_Mapper.h"

#include <algorithm>

namespace eng {

Pointer_Mapper::Contact* Pointer_Mapper::Find(int64_t key) {
    for (auto& c : contacts_)
        if (c.Key == key)
            return &c;
    return nullptr;
}

int Pointer_Mapper::Free_Id(int64_t key) const {
    if (key == kMouse_Contact)
        return 0;
    // The contact list is finite, so the search ends. With ids 1 and 3 in use, the next finger
    // gets 2.
    for (int id = 1;; ++id) {
        const bool used = std::any_of(contacts_.begin(), contacts_.end(),
                                      [id](const Contact& c) { return c.Pointer_Id == id; });
        if (!used)
            return id;
    }
}

void Pointer_Mapper::Press(int64_t contact, Vec2 window_point, std::vector<Pointer_Event>& out) {
    if (Find(contact))
        return;
    const Vec2 p = letterbox_.Window_To_Logical(window_point);
    const int id = Free_Id(contact);
    contacts_.push_back({contact, id, p});
    Pointer_Event e;
    e.Type = Pointer_Event::Kind::Down;
    e.Position = p;
    e.Pointer_Id = id;
    out.push_back(e);
}

void Pointer_Mapper::Move(int64_t contact, Vec2 window_point, std::vector<Pointer_Event>& out) {
    Contact* c = Find(contact);
    if (!c)
        return;
    const Vec2 p = letterbox_.Window_To_Logical(window_point);
    if (p == c->Last)
        return;
    Pointer_Event e;
    e.Type = Pointer_Event::Kind::Drag;
    e.Position = p;
    e.Delta = p - c->Last;
    e.Pointer_Id = c->Pointer_Id;
    c->Last = p;
    out.push_back(e);
}

void Pointer_Mapper::Release(int64_t contact, Vec2 window_point, std::vector<Pointer_Event>& out) {
    // Must run before Up is built: it sends the remaining movement and brings Last to the release
    // point.
    Move(contact, window_point, out);
    Contact* c = Find(contact);
    if (!c)
        return;
    Pointer_Event e;
    e.Type = Pointer_Event::Kind::Up;
    e.Position = c->Last;
    e.Pointer_Id = c->Pointer_Id;
    out.push_back(e);
    // The offset from data() is the index in the vector, so nothing may be added or erased between
    // Find and this line.
    contacts_.erase(contacts_.begin() + (c - contacts_.data()));
}

void Pointer_Mapper::Cancel_All(std::vector<Pointer_Event>& out) {
    for (const auto& c : contacts_) {
        Pointer_Event e;
        e.Type = Pointer_Event::Kind::Up;
        e.Position = c.Last;
        e.Pointer_Id = c.Pointer_Id;
        out.push_back(e);
    }
    contacts_.clear();
}

}  // namespace eng
