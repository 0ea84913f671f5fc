// Pipe_Control: lets the player bend one working tube: press, drag around the hot zone, release with snapping
// and undo.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"
#include "tube/Hot_Bones_Data.h"

namespace neon {

class ProceduralCylinder;

class Pipe_Control : public eng::Component {
    ENG_COMPONENT(Pipe_Control)
public:
    static constexpr int kWorking_Tube_Layer = 9;

    eng::Ref<ProceduralCylinder> Pipe;      // the tube on this object, looked up on first use
    bool Bending = false;                   // a press found hot bones and the bend is under way
    eng::Vec2 Pointer_Prev_Pos{0.0f};       // screen pixels, after the last drag step
    std::vector<Hot_Bones_Data> Hot_Bones;  // the bending zone, taken at the press
    eng::Vec2 Bones_Center{0.0f};           // the zone's centre on screen, pixels
    float Snap_Pos_Tolerance = 2.0f;        // world distance within which a joint snaps
    float Snap_Rot_Tolerance = 9.0f;        // degrees within which a bone's direction snaps
    bool Pipe_Bent = false;                 // the pointer moved during this bend
    std::vector<std::string> Undo_Steps;    // data strings, oldest first

    void Awake() override;

    // Starts a bend at screen point `pos` if any bone is hot.
    void On_Pointer_Down(eng::Vec2 pos);
    // Turns the bending zone by the angle the pointer sweeps around its centre (pixels).
    void On_Drag(eng::Vec2 delta);
    // Ends the bend: cools the tube and, if it moved, stores an undo step, snaps and reports.
    void On_Pointer_Up();
    // Restores the shape from before the last bend; nothing without a stored step.
    void Undo_Last_Step();
    int Get_Undo_Steps_Count() const { return static_cast<int>(Undo_Steps.size()); }
    // Rebuilds the tube at the full length its data string records, in the guide's shape.
    // `repair` is accepted for the callers' sake and changes nothing.
    void Auto_Complete_Pipe(bool repair);
    // Per-frame work of the active tube.
    void Update_Pipe_Control();

    // Tools' calls, passed to the tube unchanged.
    void Heat_Bone(const eng::Scene_Object* bone);
    void Cool_Bones();
    void Paint_Bone(const eng::Scene_Object* bone, eng::Color32 color);
    float Get_Paint_Complete_Ratio();

    // Adds angle / n degrees to the local z angle of each of the n bones of the zone.
    void Bend_Bones(float angle);
    // Snaps every bone before each joint that lies within the tolerances of the guide's joint.
    void Snap_Bones();
    // Bones 0 .. last_index - 1 take the guide's local angles.
    void Snap_All_Previous_Bones(int last_index);
    // Mean world position of `bones` projected to the screen; (0, 0) for none.
    eng::Vec2 Get_Bones_Center(const std::vector<Hot_Bones_Data>& bones);
    // Pushes the tube's current data string (the shape before this bend).
    void Set_Undo_Step();

    // Signed angle in degrees from `from` to `to`, counter-clockwise positive, in -180 .. 180;
    // 0 when either is zero, -180 when they are exactly opposite.
    static float Signed_Angle(eng::Vec2 from, eng::Vec2 to);

private:
    ProceduralCylinder* Get_Pipe();
};

}  // namespace neon
