// Hot_Bones_Data: one bendable bone of a tube, its node and its index in the tube's bone array.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

struct Hot_Bones_Data {
    Hot_Bones_Data(eng::Scene_Object* bone, int bone_id) : Bone(bone), Bone_Id(bone_id) {}

    eng::Ref<eng::Scene_Object> Bone;  // weak: a burst rebuild replaces the tube's bone nodes
    int Bone_Id = 0;
};

}  // namespace neon
