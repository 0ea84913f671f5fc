// Bot_Scene_Queries: what the bots read from the scene to decide where a player's finger would go.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Scene_Object.h"
#include "items/Unlockabe_Item.h"

namespace eng {
class Engine;
}

namespace neon {

// Present and showing: the object and all its parents are active.
inline bool Shown(const eng::Scene_Object* o) { return o && o->Active_In_Hierarchy(); }

// A tube bone's own turn in degrees (0 for a missing bone).
inline float Bone_Z(const eng::Scene_Object* bone) { return bone ? bone->Local_Euler_Angles().z : 0.0f; }

// The first tool of type T below `root` that is shown and in use.
template <class T>
T* Tool_In_Use(const eng::Ref<eng::Scene_Object>& root) {
    const eng::Scene_Object* r = root.Get();
    if (!r)
        return nullptr;
    for (T* t : r->Get_Components_In_Children<T>(false))
        if (t->State == Unlockabe_Item::e_Item_State::In_Use)
            return t;
    return nullptr;
}

// The world offset from a tool's origin (what follows the finger) to its working zone.
inline eng::Vec3 Zone_Offset(const eng::Scene_Object& tool, const eng::Scene_Object* zone) {
    return zone ? zone->Position() - tool.Position() : eng::Vec3(0.0f);
}

// The first active object on `layer` in any loaded scene, depth first.
eng::Scene_Object* Find_On_Layer(eng::Engine& engine, int layer);

}  // namespace neon
