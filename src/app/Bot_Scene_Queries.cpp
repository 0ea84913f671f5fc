/*
 * Finds the first active object on a layer, trying scenes and their roots in order and each parent
 * before its children.
 */
#include "app/Bot_Scene_Queries.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scene_Manager.h"

namespace neon {

namespace {
eng::Scene_Object* Find_Below(eng::Scene_Object& o, int layer) {
    // An inactive object hides its whole branch, so the search need not go below it.
    if (!o.Active_In_Hierarchy())
        return nullptr;
    if (o.Layer == layer)
        return &o;
    for (size_t i = 0; i < o.Child_Count(); ++i)
        if (eng::Scene_Object* f = Find_Below(*o.Child(i), layer))
            return f;
    return nullptr;
}
}  // namespace

eng::Scene_Object* Find_On_Layer(eng::Engine& engine, int layer) {
    for (eng::Scene* scene : engine.Scenes().Scenes())
        for (eng::Scene_Object* root : scene->Root_Objects())
            if (eng::Scene_Object* f = Find_Below(*root, layer))
                return f;
    return nullptr;
}

}  // namespace neon
