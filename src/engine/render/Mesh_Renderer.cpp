#include "engine/render/Mesh_Renderer.h"

#include "engine/render/Render_Fields.h"
#include "engine/scene/Scene_Object.h"

namespace eng {

void Mesh_Renderer::Describe(Field_List<Mesh_Renderer>& f) { f.Include_Base<Renderer_Component>(); }
ENG_REGISTER_COMPONENT(Mesh_Renderer);

eng::Bounds Mesh_Renderer::World_Bounds() const {
    const Mat4& m = Object().Local_To_World();
    if (!Shared_Mesh)
        return {Vec3(m[3]), Vec3(0.0f)};
    const eng::Bounds& b = Shared_Mesh->Get_Bounds();
    // The extents of a transformed box are the absolute matrix times the extents (Arvo's method).
    const glm::mat3 abs_m(glm::abs(Vec3(m[0])), glm::abs(Vec3(m[1])), glm::abs(Vec3(m[2])));
    return {Vec3(m * Vec4(b.Center, 1.0f)), abs_m * b.Extents};
}

}  // namespace eng
