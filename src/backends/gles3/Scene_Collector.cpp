/*
 * Walks the object trees of the engine's scenes depth first and sorts the components it finds into
 * typed lists. Collect empties the list and starts a Visit at each root; Visit recurses with the
 * active state worked out on the way down. The list holds plain pointers it does not own, so they
 * are good only as long as the components live.
 */
#include "backends/gles3/Scene_Collector.h"

#include "engine/fx/Particle_System.h"
#include "engine/render/Glow_Effect.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/scene/Engine.h"

namespace eng {

void Render_List::Clear() {
    Meshes.clear();
    Skinned.clear();
    Lights.clear();
    Any_Light_Component = false;
    Glow = nullptr;
    Particles.clear();
}

void Scene_Collector::Collect(Engine& engine, Render_List& out) {
    out.Clear();
    for (Scene* scene : engine.Scenes().Scenes())
        for (Scene_Object* root : scene->Root_Objects()) Visit(*root, root->Active_In_Hierarchy(), out);
}

void Scene_Collector::Visit(const Scene_Object& object, bool active, Render_List& out) {
    for (size_t i = 0; i < object.Component_Count(); ++i) {
        Component& c = object.Component_At(i);
        // Lights come before the active check below, since even a disabled one must set
        // Any_Light_Component.
        if (auto* light = dynamic_cast<Light*>(&c)) {
            out.Any_Light_Component = true;
            if (active && light->Enabled())
                out.Lights.push_back(light);
            continue;
        }
        if (!active || !c.Enabled())
            continue;
        // The first enabled Glow_Effect in walk order wins, and particle systems without particles
        // are left out.
        if (auto* m = dynamic_cast<Mesh_Renderer*>(&c))
            out.Meshes.push_back(m);
        else if (auto* s = dynamic_cast<Skinned_Mesh_Renderer*>(&c))
            out.Skinned.push_back(s);
        else if (auto* g = dynamic_cast<Glow_Effect*>(&c); g && !out.Glow)
            out.Glow = g;
        else if (auto* p = dynamic_cast<Particle_System*>(&c); p && p->Particle_Count() > 0)
            out.Particles.push_back(p);
    }
    // Inactive subtrees are still walked: a switched-off light must count as present.
    for (const auto& child : object.Children()) Visit(*child, active && child->Active_Self(), out);
}

}  // namespace eng
