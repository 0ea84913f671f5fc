/*
 * Answers what the groups on an object and its ancestors add up to: a combined alpha, or whether
 * touches and clicks are allowed. Nothing is cached; each query walks up the parents again, so a
 * changed or disabled group counts from the next call.
 */
#include "engine/ui/Canvas_Group.h"

#include <algorithm>

#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace eng {

void Canvas_Group::Describe(Field_List<Canvas_Group>& f) {
    f("Alpha", &Canvas_Group::Alpha);
    f("Blocks_Raycasts", &Canvas_Group::Blocks_Raycasts);
    f("Interactable", &Canvas_Group::Interactable);
}
ENG_REGISTER_COMPONENT(Canvas_Group);

namespace {

// Calls `visit` with every enabled group on `object` and its ancestors, nearest first, until it
// returns false.
template <class F>
void For_Each_Group(const Scene_Object& object, F visit) {
    for (const Scene_Object* o = &object; o; o = o->Parent())
        for (size_t i = 0; i < o->Component_Count(); ++i) {
            // Each component is tested, so several groups on one object all count.
            auto* g = dynamic_cast<Canvas_Group*>(&o->Component_At(i));
            if (g && g->Enabled() && !visit(*g))
                return;
        }
}

}  // namespace

float Canvas_Group::Effective_Alpha(const Scene_Object& object) {
    float alpha = 1.0f;
    For_Each_Group(object, [&](const Canvas_Group& g) {
        alpha *= std::clamp(g.Alpha, 0.0f, 1.0f);
        // Never stops early, since each group up to the root contributes a factor.
        return true;
    });
    return alpha;
}

bool Canvas_Group::Raycasts_Allowed(const Scene_Object& object) {
    bool allowed = true;
    // The lambda returns what it assigns: the first group with the flag off ends the walk and
    // leaves false in `allowed`. Without groups it stays true.
    For_Each_Group(object, [&](const Canvas_Group& g) { return allowed = g.Blocks_Raycasts; });
    return allowed;
}

bool Canvas_Group::Interactable_At(const Scene_Object& object) {
    bool interactable = true;
    For_Each_Group(object, [&](const Canvas_Group& g) { return interactable = g.Interactable; });
    return interactable;
}

}  // namespace eng
