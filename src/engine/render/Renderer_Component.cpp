/*
 * Lists the fields shared by mesh-showing components and makes a renderer's own material copy on
 * demand.
 */
#include "engine/render/Renderer_Component.h"

#include "engine/render/Render_Fields.h"

namespace eng {

void Renderer_Component::Describe(Field_List<Renderer_Component>& f) {
    f("Shared_Mesh", &Renderer_Component::Shared_Mesh);
    f("Shared_Material", &Renderer_Component::Shared_Material);
    f("Cast_Shadows", &Renderer_Component::Cast_Shadows);
}

eng::Material& Renderer_Component::Instance_Material() {
    if (!Has_Instance_Material()) {
        instance_ = Shared_Material ? std::make_shared<eng::Material>(*Shared_Material)
                                    : std::make_shared<eng::Material>("Default");
        // With both pointers equal, the next call returns this copy; assigning another material
        // breaks the match.
        Shared_Material = instance_;
    }
    return *instance_;
}

}  // namespace eng
