// The three one-operation pointer listener interfaces; positions and deltas are logical screen pixels.
#pragma once

#include "engine/scene/Transform_Math.h"

namespace neon {

class Pointer_Down_Listener {
public:
    virtual void On_Pointer_Down(eng::Vec2 pos) = 0;

protected:
    ~Pointer_Down_Listener() = default;
};

class Pointer_Up_Listener {
public:
    virtual void On_Pointer_Up(eng::Vec2 pos) = 0;

protected:
    ~Pointer_Up_Listener() = default;
};

class Drag_Listener {
public:
    // `delta` is the movement since the previous drag notification, never a position.
    virtual void On_Drag(eng::Vec2 delta) = 0;

protected:
    ~Drag_Listener() = default;
};

}  // namespace neon
