/*
 * Tracks which tube bones overlap one guide bone. Trigger events edit the list, then
 * Notify_Controller drops destroyed bones and tells the parent ProceduralCylinder whether any
 * remain.
 */
#include "tube/Guide_Bone_Control.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/Field_Traits.h"
#include "tube/ProceduralCylinder.h"

namespace neon {

void Guide_Bone_Control::Describe(eng::Field_List<Guide_Bone_Control>& f) {
    f("PC", &Guide_Bone_Control::PC);
}
ENG_REGISTER_COMPONENT(Guide_Bone_Control);

ProceduralCylinder* Guide_Bone_Control::Get_PC() {
    if (!PC)
        PC = Object().Get_Component_In_Parent<ProceduralCylinder>();
    return PC.Get();
}

void Guide_Bone_Control::On_Trigger_Enter(eng::Collider& other) {
    eng::Scene_Object& node = other.Object();
    if (node.Layer != ProceduralCylinder::kTube_Bone_Layer)
        return;
    // Listed once only, because an exit erases a single entry; a duplicate would keep the bone
    // covered after the tube has left.
    if (std::find(Collided_Bones.begin(), Collided_Bones.end(), &node) == Collided_Bones.end())
        Collided_Bones.emplace_back(&node);
    Notify_Controller();
}

// Needs no layer test: a volume that was never listed is not found, and the unchanged status is
// simply reported again.
void Guide_Bone_Control::On_Trigger_Exit(eng::Collider& other) {
    eng::Scene_Object* node = &other.Object();
    auto it = std::find(Collided_Bones.begin(), Collided_Bones.end(), node);
    if (it != Collided_Bones.end())
        Collided_Bones.erase(it);
    Notify_Controller();
}

void Guide_Bone_Control::Notify_Controller() {
    // A tube bone destroyed by a rebuild no longer overlaps anything, whatever was reported.
    Collided_Bones.erase(std::remove(Collided_Bones.begin(), Collided_Bones.end(), nullptr),
                         Collided_Bones.end());
    if (ProceduralCylinder* pc = Get_PC())
        pc->Update_Guide_Bone_Status(&Object(), !Collided_Bones.empty());
}

}  // namespace neon
