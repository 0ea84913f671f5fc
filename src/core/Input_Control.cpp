#include "core/Input_Control.h"

#include <algorithm>

#include "engine/scene/Field_Traits.h"

namespace neon {

void Input_Control::Describe(eng::Field_List<Input_Control>& f) {
    f("Input_Enabled", &Input_Control::Input_Enabled);
}
ENG_REGISTER_COMPONENT(Input_Control);

void Input_Control::Awake() {
    Pointer_Down_Listeners.clear();
    Pointer_Up_Listeners.clear();
    Drag_Listeners.clear();
}

namespace {
template <class L>
void Remove_First(std::vector<L*>& list, L* listener) {
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end())
        list.erase(it);
}

// The length is read again before every step: a listener added during dispatch is called in the
// same dispatch, and one removed at or before the current index makes the next one skipped.
template <class L, class Arg, class Call>
void Dispatch(bool enabled, const std::vector<L*>& list, Arg arg, Call call) {
    if (!enabled)
        return;
    for (size_t i = 0; i < list.size(); ++i) call(*list[i], arg);
}
}  // namespace

void Input_Control::Remove_Pointer_Down_Listener(Pointer_Down_Listener* l) {
    Remove_First(Pointer_Down_Listeners, l);
}
void Input_Control::Remove_Pointer_Up_Listener(Pointer_Up_Listener* l) {
    Remove_First(Pointer_Up_Listeners, l);
}
void Input_Control::Remove_Drag_Listener(Drag_Listener* l) { Remove_First(Drag_Listeners, l); }

void Input_Control::On_Pointer_Down(eng::Vec2 pos) {
    Dispatch(Input_Enabled, Pointer_Down_Listeners, pos,
             [](Pointer_Down_Listener& l, eng::Vec2 p) { l.On_Pointer_Down(p); });
}
void Input_Control::On_Pointer_Up(eng::Vec2 pos) {
    Dispatch(Input_Enabled, Pointer_Up_Listeners, pos,
             [](Pointer_Up_Listener& l, eng::Vec2 p) { l.On_Pointer_Up(p); });
}
void Input_Control::On_Drag(eng::Vec2 delta) {
    Dispatch(Input_Enabled, Drag_Listeners, delta, [](Drag_Listener& l, eng::Vec2 d) { l.On_Drag(d); });
}

}  // namespace neon
