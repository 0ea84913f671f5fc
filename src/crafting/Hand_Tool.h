// Hand_Tool: what the hand-held tools share — lifted on a press, following drags, back at rest on release.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"
#include "items/Store_Item.h"

namespace eng {
class Scene_Object;
}

namespace neon {

// A press lifts the tool: its origin goes under the pointer on the world plane z = 0 and it takes
// On_Rotation; then it switches on. Drags move it by the pointer's movement from the press. The
// release switches it off and puts it back at Default_Position (recorded at wake), still with
// On_Rotation. While held its model takes the pose of the held marker and its contact zone shows;
// at rest the model takes the rest marker's pose and the zone is hidden. Each tool says what
// switching on and off means for it, and which objects are its model, markers and zone.
class Hand_Tool : public Store_Item {
public:
    eng::Vec3 On_Rotation{0.0f};       // local Euler degrees while held and after a release
    eng::Vec3 Default_Position{0.0f};  // world rest position, recorded at wake
    eng::Vec2 Prev_Pos{0.0f};          // screen pixels the tool follows

    // Records the rest position. A tool's own wake calls this first.
    void Awake() override;

    // A press picked this tool at screen point `pos`: it is lifted there and switched on.
    virtual void On_Pointer_Down(eng::Vec2 pos);
    // The held tool follows the pointer by `delta` pixels from where it was.
    virtual void On_Drag(eng::Vec2 delta);
    // Release (also the automatic one): switched off and back at rest.
    virtual void On_Pointer_Up();
    // Puts the tool's origin under screen point `pos` on the world plane z = 0, seen from the main
    // camera; without one it logs a warning and stays where it is.
    void Move_To_Position(eng::Vec2 pos);
    // Back to Default_Position with the On_Rotation rotation.
    void Move_To_Default_Position();

protected:
    // The objects a tool shows differently held and at rest; any may be missing.
    struct Parts {
        eng::Scene_Object* Model = nullptr;
        const eng::Scene_Object* Held_Marker = nullptr;
        const eng::Scene_Object* Rest_Marker = nullptr;
        eng::Scene_Object* Zone = nullptr;
    };
    virtual Parts Tool_Parts() const = 0;
    // What the tool does once lifted, and before it is put back.
    virtual void Switch_On() = 0;
    virtual void Switch_Off() = 0;

    // The model to the held (or rest) marker's world pose; the zone shown (or hidden).
    void Show_Held(bool held);
    // A light haptic, as every tool gives when it is picked up or put down.
    void Light_Haptic();

    // A contact zone's list of touching objects, in order of entry: `node` is added unless it is
    // there already; returns whether it was added.
    static bool List_Once(std::vector<eng::Ref<eng::Scene_Object>>& list, eng::Scene_Object& node);
    // Takes `node` off the list, and every entry whose object is gone (destroyed with a rebuilt or
    // unloaded level).
    static void Unlist(std::vector<eng::Ref<eng::Scene_Object>>& list, const eng::Scene_Object& node);
};

}  // namespace neon
