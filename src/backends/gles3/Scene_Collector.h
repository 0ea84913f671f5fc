// Scene_Collector: one walk over the active scene graph per frame, gathering what the renderer draws.
// Supports: mesh and skinned-mesh renderers, particle systems, lights, the glow effect of the main camera.
// Does not support: more than one camera per frame.
#pragma once

#include <vector>

namespace eng {

class Engine;
class Scene_Object;
class Mesh_Renderer;
class Skinned_Mesh_Renderer;
class Light;
class Glow_Effect;
class Particle_System;

struct Render_List {
    std::vector<Mesh_Renderer*> Meshes;
    std::vector<Skinned_Mesh_Renderer*> Skinned;
    std::vector<Light*> Lights;        // active and enabled
    bool Any_Light_Component = false;  // also counts switched-off lights
    const Glow_Effect* Glow = nullptr;
    std::vector<Particle_System*> Particles;

    void Clear();
};

class Scene_Collector {
public:
    // Fills `out` from every loaded scene: components that are enabled on active objects only
    // (inactive subtrees are skipped whole), plus the mere presence of Light components.
    static void Collect(Engine& engine, Render_List& out);

private:
    static void Visit(const Scene_Object& object, bool active, Render_List& out);
};

}  // namespace eng
