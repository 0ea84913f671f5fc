/*
 * Turns pointer input into bends of the tube on the same object. A press takes the hot bones and
 * their screen centre, drags spread the angle swept around that centre over those bones, and the
 * release cools the tube. If the pointer was dragged, the release also stores an undo step, snaps
 * to the guide, rewrites the tube's data string and tells the player, in that order. Undo hands
 * the stored strings back to the tube, newest first.
 */
#include "tube/Pipe_Control.h"

#include <cmath>

#include "core/Orv.h"
#include "crafting/Player_Control.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "tube/ProceduralCylinder.h"

namespace neon {

using eng::Scene_Object;
using eng::Vec2;
using eng::Vec3;

void Pipe_Control::Describe(eng::Field_List<Pipe_Control>& f) {
    f("Pipe", &Pipe_Control::Pipe);
    f("Snap_Pos_Tolerance", &Pipe_Control::Snap_Pos_Tolerance);
    f("Snap_Rot_Tolerance", &Pipe_Control::Snap_Rot_Tolerance);
    f.Operation("Undo_Last_Step", &Pipe_Control::Undo_Last_Step);
}
ENG_REGISTER_COMPONENT(Pipe_Control);

// Searches the object again whenever the reference is empty; a null result means it has no tube
// component, which callers must check.
ProceduralCylinder* Pipe_Control::Get_Pipe() {
    if (!Pipe)
        Pipe = Object().Get_Component<ProceduralCylinder>();
    return Pipe.Get();
}

void Pipe_Control::Awake() {
    Undo_Steps.clear();
    // A level may describe a tube by its fields and data string alone; such a tube has no bone
    // chain yet and is built here, as the level editor would have done when it was authored.
    if (ProceduralCylinder* pipe = Get_Pipe(); pipe && Object().Child_Count() == 0)
        pipe->Rebuild();
    Object().Layer = kWorking_Tube_Layer;
}

void Pipe_Control::On_Pointer_Down(Vec2 pos) {
    ProceduralCylinder* pipe = Get_Pipe();
    if (!pipe)
        return;
    Hot_Bones = pipe->Get_Hot_Bones();
    if (Hot_Bones.empty())
        return;
    Bending = true;
    Pointer_Prev_Pos = pos;
    // Taken once per bend: later drags measure their angle around this fixed point even though the
    // bones move under it.
    Bones_Center = Get_Bones_Center(Hot_Bones);
}

float Pipe_Control::Signed_Angle(Vec2 from, Vec2 to) {
    if (glm::dot(from, from) == 0.0f || glm::dot(to, to) == 0.0f)
        return 0.0f;
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = glm::dot(from, to);
    // atan2 would give +180 or -180 here depending on the sign of the zero in cross, so the exact
    // half turn is pinned to one answer.
    if (cross == 0.0f && dot < 0.0f)
        return -180.0f;
    return glm::degrees(std::atan2(cross, dot));
}

void Pipe_Control::On_Drag(Vec2 delta) {
    if (!Bending)
        return;
    const Vec2 old_direction = Pointer_Prev_Pos - Bones_Center;
    const Vec2 new_position = Pointer_Prev_Pos + delta;
    const Vec2 new_direction = new_position - Bones_Center;
    Bend_Bones(Signed_Angle(old_direction, new_direction));
    Pointer_Prev_Pos = new_position;
    // Set by any drag step during a bend, even one that sweeps no angle, so the release then still
    // stores an undo step and reports.
    Pipe_Bent = true;
}

void Pipe_Control::Bend_Bones(float angle) {
    if (Hot_Bones.empty())
        return;
    // Divides by the size of the zone as taken at the press. 30 degrees over two bones gives 15
    // each; if one of them has since gone, its share is dropped and the other still turns by 15.
    const float share = angle / static_cast<float>(Hot_Bones.size());
    for (const Hot_Bones_Data& hot : Hot_Bones) {
        Scene_Object* bone = hot.Bone.Get();
        if (!bone)
            continue;
        Vec3 euler = bone->Local_Euler_Angles();
        euler.z += share;
        bone->Set_Local_Euler_Angles(euler);
    }
}

void Pipe_Control::On_Pointer_Up() {
    Bending = false;
    ProceduralCylinder* pipe = Get_Pipe();
    // Cooling does not depend on a bend having started, so a press that found no hot bones still
    // ends with a cold tube.
    if (pipe)
        pipe->Cool_Bones();
    if (Pipe_Bent && pipe) {
        // Must come before Generate_Data_String: until that call the string still describes the
        // shape before this bend, which is what an undo has to restore. Snapping precedes it too,
        // so the new string records the snapped angles.
        Set_Undo_Step();
        Snap_Bones();
        pipe->Generate_Data_String();
        if (Player_Control* player = Orv::Player_Control)
            player->Pipe_Bent();
    }
    Pipe_Bent = false;
}

void Pipe_Control::Set_Undo_Step() {
    if (ProceduralCylinder* pipe = Get_Pipe())
        Undo_Steps.push_back(pipe->Data_String);
}

void Pipe_Control::Snap_Bones() {
    ProceduralCylinder* pipe = Get_Pipe();
    const ProceduralCylinder* guide = pipe ? pipe->Guide_Pipe.Get() : nullptr;
    if (!guide)
        return;
    // Runs from the last joint down. A snap at j rewrites the local angles of the bones before it,
    // so lower joints are then compared in the corrected pose, not in the one the player left.
    for (int j = static_cast<int>(pipe->Bones.size()) - 1; j >= 0; --j) {
        const Scene_Object* g = guide->Get_Bone_By_Index(j);
        const Scene_Object* b = pipe->Get_Bone_By_Index(j);
        if (!g || !b)
            continue;
        // Depth is ignored: the distance is measured in the x-y plane.
        const Vec3 gp = g->Position(), bp = b->Position();
        const float distance = glm::length(Vec2(gp.x - bp.x, gp.y - bp.y));
        // Both angles lie in [0, 360); the difference is taken as it is, so 359 against 1 is 358.
        const float turn = std::fabs(g->Euler_Angles().z - b->Euler_Angles().z);
        // Both limits are exclusive, so a joint exactly at a tolerance stays as it is.
        if (distance < Snap_Pos_Tolerance && turn < Snap_Rot_Tolerance)
            Snap_All_Previous_Bones(j);
    }
}

void Pipe_Control::Snap_All_Previous_Bones(int last_index) {
    ProceduralCylinder* pipe = Get_Pipe();
    const ProceduralCylinder* guide = pipe ? pipe->Guide_Pipe.Get() : nullptr;
    if (!guide)
        return;
    // Bone last_index itself keeps its local angle. An index without a bone on either tube is
    // skipped, so the two may differ in length.
    for (int i = 0; i < last_index; ++i) {
        Scene_Object* bone = pipe->Get_Bone_By_Index(i);
        const Scene_Object* target = guide->Get_Bone_By_Index(i);
        if (bone && target)
            bone->Set_Local_Euler_Angles(target->Local_Euler_Angles());
    }
}

Vec2 Pipe_Control::Get_Bones_Center(const std::vector<Hot_Bones_Data>& bones) {
    if (bones.empty())
        return Vec2(0.0f);
    Vec3 sum(0.0f);
    int count = 0;
    for (const Hot_Bones_Data& hot : bones) {
        // Bones that no longer exist count neither in the sum nor in the divisor, so the mean is
        // that of the remaining ones.
        if (const Scene_Object* bone = hot.Bone.Get()) {
            sum += bone->Position();
            ++count;
        }
    }
    if (count == 0)
        return Vec2(0.0f);
    const Vec3 mean = sum / static_cast<float>(count);
    const eng::Camera* camera = eng::Camera::Main(Get_Engine());
    if (!camera) {
        Get_Engine().Log().Warning(Object().Name() + ": Get_Bones_Center(): no camera to project with!");
        return Vec2(mean);
    }
    return Vec2(camera->World_To_Screen(mean));
}

void Pipe_Control::Undo_Last_Step() {
    if (Undo_Steps.empty())
        return;
    if (ProceduralCylinder* pipe = Get_Pipe())
        pipe->Set_Data_String(Undo_Steps.back());
    // Removed after the tube has received the string and before the player is told, so a button
    // that asks for the step count sees the new number.
    Undo_Steps.pop_back();
    if (Player_Control* player = Orv::Player_Control)
        player->Update_Undo_Button();
}

void Pipe_Control::Auto_Complete_Pipe(bool /*repair*/) {
    ProceduralCylinder* pipe = Get_Pipe();
    if (!pipe)
        return;
    // The count has to be set before Rebuild. After a burst it can be below the length in the data
    // string, for instance 7 against 10, and this brings it back.
    pipe->Bone_Count = pipe->Get_Bone_Count_From_Data_String();
    pipe->Rebuild();
    // The bound is exclusive, so passing the size covers the last bone as well. Without a guide
    // this does nothing and the rebuilt shape stays.
    Snap_All_Previous_Bones(static_cast<int>(pipe->Bones.size()));
}

void Pipe_Control::Update_Pipe_Control() {
    if (ProceduralCylinder* pipe = Get_Pipe())
        pipe->Update_ProceduralCylinder();
}

void Pipe_Control::Heat_Bone(const Scene_Object* bone) {
    if (ProceduralCylinder* pipe = Get_Pipe())
        pipe->Heat_Bone(bone);
}

void Pipe_Control::Cool_Bones() {
    if (ProceduralCylinder* pipe = Get_Pipe())
        pipe->Cool_Bones();
}

void Pipe_Control::Paint_Bone(const Scene_Object* bone, eng::Color32 color) {
    if (ProceduralCylinder* pipe = Get_Pipe())
        pipe->Paint_Bone(bone, color);
}

float Pipe_Control::Get_Paint_Complete_Ratio() {
    ProceduralCylinder* pipe = Get_Pipe();
    return pipe ? pipe->Get_Paint_Complete_Ratio() : 0.0f;
}

}  // namespace neon
