/*
 * Counts instead of drawing: each Render adds one frame and recounts the active objects of all
 * scenes, leaving out the whole subtree below an inactive object.
 */
#include "backends/headless/Headless_Renderer.h"

#include "engine/scene/Engine.h"

namespace eng {

namespace {
size_t Count_Active(const Scene_Object& o) {
    if (!o.Active_In_Hierarchy())
        return 0;
    size_t n = 1;
    for (size_t i = 0; i < o.Child_Count(); ++i) n += Count_Active(*o.Child(i));
    return n;
}
}  // namespace

void Headless_Renderer::Render(Engine& engine) {
    ++frames_;
    visible_ = 0;
    for (Scene* scene : engine.Scenes().Scenes())
        for (Scene_Object* root : scene->Root_Objects()) visible_ += Count_Active(*root);
}

}  // namespace eng
