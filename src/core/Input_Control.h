// Input_Control: the global input switch and the pointer listener lists, dispatched in registration order.
#pragma once

#include <vector>

#include "core/Pointer_Listeners.h"
#include "engine/scene/Component.h"

namespace neon {

class Input_Control : public eng::Component {
    ENG_COMPONENT(Input_Control)
public:
    // Wakes before the controllers that register with it.
    int Execution_Order() const override { return -90; }
    void Awake() override;

    // When false, every pointer event is dropped (lost, not queued).
    bool Input_Enabled = true;

    void Enable_Input() { Input_Enabled = true; }
    void Disable_Input() { Input_Enabled = false; }

    // A listener may be added more than once and is then called once per registration.
    void Add_Pointer_Down_Listener(Pointer_Down_Listener* listener) {
        Pointer_Down_Listeners.push_back(listener);
    }
    void Add_Pointer_Up_Listener(Pointer_Up_Listener* listener) { Pointer_Up_Listeners.push_back(listener); }
    void Add_Drag_Listener(Drag_Listener* listener) { Drag_Listeners.push_back(listener); }
    // Removes the first registration, if any.
    void Remove_Pointer_Down_Listener(Pointer_Down_Listener* listener);
    void Remove_Pointer_Up_Listener(Pointer_Up_Listener* listener);
    void Remove_Drag_Listener(Drag_Listener* listener);

    void On_Pointer_Down(eng::Vec2 pos);
    void On_Pointer_Up(eng::Vec2 pos);
    void On_Drag(eng::Vec2 delta);

    // Non-owning: listeners are live scene components for the whole run.
    std::vector<Pointer_Down_Listener*> Pointer_Down_Listeners;
    std::vector<Pointer_Up_Listener*> Pointer_Up_Listeners;
    std::vector<Drag_Listener*> Drag_Listeners;
};

}  // namespace neon
