// Guide_Bone_Control: a guide bone's trigger bookkeeping: which tube bones overlap it, reported to its guide.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

class ProceduralCylinder;

class Guide_Bone_Control : public eng::Component {
    ENG_COMPONENT(Guide_Bone_Control)
public:
    eng::Ref<ProceduralCylinder> PC;                          // the owning guide, looked up on first use
    std::vector<eng::Ref<eng::Scene_Object>> Collided_Bones;  // overlapping tube bones, each once

    // A tube bone (layer 8) starts to overlap: list it and report.
    void On_Trigger_Enter(eng::Collider& other) override;
    // Any volume stops overlapping: unlist it and report.
    void On_Trigger_Exit(eng::Collider& other) override;
    // Tells the guide whether this bone is covered (some listed tube bone still exists).
    void Notify_Controller();

private:
    ProceduralCylinder* Get_PC();
};

}  // namespace neon
