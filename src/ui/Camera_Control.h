// Camera_Control: moves the one scene camera between its placements and switches the glow view of a finished sign.
#pragma once

#include "engine/fx/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"

namespace eng {
class Camera;
}

namespace neon {

class Store_Item_Group;

// A placement is a camera object of the main scene (kept inactive, so it never renders): its world
// position, rotation and field of view are where the moving camera goes.
class Camera_Control : public eng::Component {
    ENG_COMPONENT(Camera_Control)
public:
    eng::Ref<eng::Camera> Camera;  // the camera that is moved
    eng::Ref<eng::Camera> Home_Camera, Game_Camera, Auction_Camera, Upgrade_RS_Camera, Upgrade_WB_Camera;
    eng::Ref<eng::Scene_Object> Glow_Camera;  // active only during the glow view
    eng::Ref<eng::Scene_Object> Lights;       // the workshop lights, off during the glow view
    float Cam_Shake_Duration = 0.1f;          // seconds a shake lasts
    float shakeDuration = 0;                  // seconds of shake left
    float shakeAmount = 0.7f;                 // largest offset of a shake, world units
    float decreaseFactor = 1;                 // shake seconds used up per second
    eng::Vec3 originalPos{0.0f};              // the camera's local position before the shake

    void Update() override;

    // 0 s if `immediate`, else 0.5 s.
    void Set_Home_Camera(bool immediate);
    void Set_Game_Camera();        // at once
    void Set_Auction_Camera();     // at once
    void Set_Upgrade_SR_Camera();  // 0.5 s, the showroom side
    void Set_Upgrade_WB_Camera();  // 0.5 s, the workbench side
    // 0.5 s to the group's own item camera, or to the showroom side when it has none.
    void Set_Upgrade_Item_Camera(const Store_Item_Group& group);
    // Field of view, position and rotation (the shortest way round) to `target`'s over `duration`
    // seconds, as one move. A new move ends the one still running, so the camera always ends on
    // the last placement asked for. With 0 s the camera is on the placement at once.
    void Animate_Camera(const eng::Camera& target, float duration);
    // True while a move of more than 0 s is under way.
    bool Is_Moving() const { return move_.Is_Active(); }

    // A short random jolt of the camera around where it stands (a bursting tube).
    void Camera_Shake();

    // The lit-neon look: glow camera on, lights off, the background's own glow off, video icons dimmed.
    void Show_Glow_FX();
    // Back to the workshop look; undoes exactly what Show_Glow_FX changed.
    void Hide_Glow_FX();
    // Every active "RV_Icon" renderer below the painters turns (0.4, 0.4, 0.4, 1); the restore
    // turns every one of them, shown or hidden, back to white.
    void Darken_RV_Icon_Colors();
    void Restore_RV_Icon_Colors();

private:
    void Animate_To(const eng::Ref<eng::Camera>& target, const char* name, float duration);
    void Tint_RV_Icons(eng::Vec4 color, bool include_inactive);
    void End_Shake();

    eng::Sequence move_;
};

}  // namespace neon
