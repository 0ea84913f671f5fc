// Renderer_Component: base of the components that show a mesh with a material (shared or per-renderer copy).
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace eng {

// Not registered itself; Mesh_Renderer and Skinned_Mesh_Renderer include its fields.
class Renderer_Component : public Component {
public:
    static void Describe(Field_List<Renderer_Component>& fields);

    // The mesh shown; shared, so several renderers (and the code that built it) may hold it.
    std::shared_ptr<Mesh> Shared_Mesh;
    // The material shown. Several renderers may share it: writes through it show on all of them.
    // In a scene file it is named: "Shared_Material": "Tube_Glass" (content/materials/Tube_Glass.json).
    std::shared_ptr<eng::Material> Shared_Material;
    // A hint to backends that draw shadows.
    bool Cast_Shadows = true;

    // This renderer's own copy of its material, made from Shared_Material on the first call
    // (a default material if there is none) and put in Shared_Material's place; later calls return
    // the same copy. Writes to it touch no other renderer. A copy of this renderer made by
    // Instantiate makes its own copy again on its first call. Assigning Shared_Material drops the copy.
    eng::Material& Instance_Material();
    // Whether Shared_Material currently is this renderer's own copy.
    bool Has_Instance_Material() const { return instance_ && instance_ == Shared_Material; }

    // Replaces the material; the same as assigning Shared_Material.
    void Set_Shared_Material(std::shared_ptr<eng::Material> material) {
        Shared_Material = std::move(material);
    }

private:
    std::shared_ptr<eng::Material> instance_;
};

}  // namespace eng
