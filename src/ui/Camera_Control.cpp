/*
 * Moves one camera between stored placements, shakes it, and switches the glow look. The public
 * setters pick a placement and a duration and end in Animate_Camera, which either writes the pose
 * directly or starts a tween sequence kept in move_. A shake and a move both write the camera's
 * position, so they exclude each other: a move ends a running shake first, and a shake request
 * during a move is dropped. Update only advances the shake; moves are driven by the tween system.
 */
#include "ui/Camera_Control.h"

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "core/Settings.h"
#include "engine/fx/Tween_System.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer_Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "items/Store_Item_Group.h"

namespace neon {

void Camera_Control::Describe(eng::Field_List<Camera_Control>& f) {
    f("Camera", &Camera_Control::Camera)("Home_Camera", &Camera_Control::Home_Camera)(
        "Game_Camera", &Camera_Control::Game_Camera)("Auction_Camera", &Camera_Control::Auction_Camera)(
        "Upgrade_RS_Camera", &Camera_Control::Upgrade_RS_Camera)(
        "Upgrade_WB_Camera", &Camera_Control::Upgrade_WB_Camera)("Glow_Camera", &Camera_Control::Glow_Camera)(
        "Lights", &Camera_Control::Lights)("Cam_Shake_Duration", &Camera_Control::Cam_Shake_Duration)(
        "shakeDuration", &Camera_Control::shakeDuration)("shakeAmount", &Camera_Control::shakeAmount)(
        "decreaseFactor", &Camera_Control::decreaseFactor)("originalPos", &Camera_Control::originalPos);
    f.Operation("Set_Upgrade_SR_Camera", &Camera_Control::Set_Upgrade_SR_Camera);
    f.Operation("Set_Upgrade_WB_Camera", &Camera_Control::Set_Upgrade_WB_Camera);
    f.Operation("Set_Game_Camera", &Camera_Control::Set_Game_Camera);
    f.Operation("Set_Auction_Camera", &Camera_Control::Set_Auction_Camera);
    f.Operation("Camera_Shake", &Camera_Control::Camera_Shake);
}
ENG_REGISTER_COMPONENT(Camera_Control);

namespace {
constexpr float kMove_Seconds = 0.5f;
}  // namespace

void Camera_Control::Set_Home_Camera(bool immediate) {
    Animate_To(Home_Camera, "Home_Camera", immediate ? 0.0f : kMove_Seconds);
}
void Camera_Control::Set_Game_Camera() { Animate_To(Game_Camera, "Game_Camera", 0.0f); }
void Camera_Control::Set_Auction_Camera() { Animate_To(Auction_Camera, "Auction_Camera", 0.0f); }
// The method name says SR and the field says RS; both mean the same placement.
void Camera_Control::Set_Upgrade_SR_Camera() {
    Animate_To(Upgrade_RS_Camera, "Upgrade_RS_Camera", kMove_Seconds);
}
void Camera_Control::Set_Upgrade_WB_Camera() {
    Animate_To(Upgrade_WB_Camera, "Upgrade_WB_Camera", kMove_Seconds);
}

// Item_Camera refers to a scene object, not a camera, so the camera component is looked up on it.
// An unset reference and an object without a camera both take the fallback.
void Camera_Control::Set_Upgrade_Item_Camera(const Store_Item_Group& group) {
    const eng::Scene_Object* placement = group.Item_Camera.Get();
    if (const eng::Camera* own = placement ? placement->Get_Component<eng::Camera>() : nullptr)
        Animate_Camera(*own, kMove_Seconds);
    else
        Set_Upgrade_SR_Camera();
}

// `name` serves only the warning. With an unset target the camera keeps its pose, and a running
// move or shake goes on undisturbed.
void Camera_Control::Animate_To(const eng::Ref<eng::Camera>& target, const char* name, float duration) {
    if (const eng::Camera* placement = target.Get())
        Animate_Camera(*placement, duration);
    else
        Get_Engine().Log().Warning(Object().Name() + ": " + name + " is not set!");
}

void Camera_Control::Animate_Camera(const eng::Camera& target, float duration) {
    eng::Camera* camera = Camera.Get();
    if (!camera) {
        Get_Engine().Log().Warning(Object().Name() + ": Animate_Camera(): No camera!");
        return;
    }
    // The shake must end before the pose is read or written: it puts the camera back on its
    // resting position, and Update would otherwise keep writing shake positions over the move.
    End_Shake();
    // Two moves writing the camera at once would leave it wherever the longer one ends, so a
    // quick move made during a slow one would be undone by it.
    move_.Kill();
    eng::Scene_Object& moving = camera->Object();
    const eng::Scene_Object& placement = target.Object();
    if (duration <= 0.0f) {
        // At once, so that screen mapping later in this frame already sees the new placement.
        camera->Field_Of_View = target.Field_Of_View;
        moving.Set_Position(placement.Position());
        moving.Set_Rotation(placement.Rotation());
        return;
    }
    eng::Tween_System& tweens = eng::Tween_System::Of(Get_Engine());
    move_ = tweens.Make_Sequence();
    // All three tweens are inserted at 0, so they run side by side and end together; appended ones
    // would run one after the other.
    move_.Insert(0.0f, tweens.Field_Of_View(*camera, camera->Field_Of_View, target.Field_Of_View, duration))
        .Insert(0.0f, tweens.Move(moving, placement.Position(), duration))
        .Insert(0.0f, tweens.Rotate(moving, placement.Euler_Angles(), duration))
        .Set_Link(*this);
}

void Camera_Control::Camera_Shake() {
    eng::Camera* camera = Camera.Get();
    if (!camera || move_.Is_Active())
        return;  // a move owns the camera until it ends
    // Only the first request stores the resting position. During a shake the camera stands at a
    // random offset, and storing that would leave it displaced afterwards. A repeated request just
    // refills the time.
    if (shakeDuration <= 0.0f)
        originalPos = camera->Object().Local_Position();
    shakeDuration = Cam_Shake_Duration;
}

void Camera_Control::Update() {
    if (shakeDuration <= 0.0f)
        return;
    eng::Camera* camera = Camera.Get();
    if (!camera)
        return;
    // With 0.1 s to shake, a factor of 1 and frames of 0.03 s, the time left goes 0.07, 0.04,
    // 0.01, then -0.02: three frames get an offset and the fourth puts the camera back.
    shakeDuration -= Get_Engine().Get_Time().Delta * decreaseFactor;
    if (shakeDuration <= 0.0f) {
        End_Shake();
        return;
    }
    // A random offset inside the sphere of radius shakeAmount, fresh every frame.
    eng::Random& random = Get_Engine().Get_Random();
    eng::Vec3 offset;
    // Points of the cube that fall outside the unit sphere are drawn again, which spreads the
    // offsets evenly through the sphere. About half the cube lies inside it, so two draws are
    // typical.
    do {
        offset = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    } while (glm::dot(offset, offset) > 1.0f);
    // The offset is added to the stored position, not the current one, so offsets do not add up
    // from frame to frame.
    camera->Object().Set_Local_Position(originalPos + offset * shakeAmount);
}

// Returns early without a shake, because originalPos may then be left from an earlier one and
// writing it would make the camera jump.
void Camera_Control::End_Shake() {
    if (shakeDuration == 0.0f)
        return;
    shakeDuration = 0.0f;
    if (eng::Camera* camera = Camera.Get())
        camera->Object().Set_Local_Position(originalPos);
}

// Each reference is checked on its own, so a scene lacking one of them still gets the rest of the
// look.
void Camera_Control::Show_Glow_FX() {
    if (auto* glow = Glow_Camera.Get())
        glow->Set_Active(true);
    if (auto* lights = Lights.Get())
        lights->Set_Active(false);
    if (Orv::Settings && Orv::Settings->Objects_Material)
        Orv::Settings->Objects_Material->Disable_Keyword("_EMISSION");
    Darken_RV_Icon_Colors();
}

// Writes fixed states rather than remembered ones: even without a preceding Show_Glow_FX it turns
// the lights and the emission keyword on.
void Camera_Control::Hide_Glow_FX() {
    if (auto* glow = Glow_Camera.Get())
        glow->Set_Active(false);
    if (auto* lights = Lights.Get())
        lights->Set_Active(true);
    if (Orv::Settings && Orv::Settings->Objects_Material)
        Orv::Settings->Objects_Material->Enable_Keyword("_EMISSION");
    Restore_RV_Icon_Colors();
}

// The color is assigned, not multiplied, so darkening twice still gives 0.4.
void Camera_Control::Darken_RV_Icon_Colors() { Tint_RV_Icons({0.4f, 0.4f, 0.4f, 1.0f}, false); }
// Hidden icons too: one darkened and then hidden would otherwise come back dark later.
void Camera_Control::Restore_RV_Icon_Colors() { Tint_RV_Icons({1.0f, 1.0f, 1.0f, 1.0f}, true); }

// Icons are found by the exact object name "RV_Icon"; a renamed object silently loses the tint.
void Camera_Control::Tint_RV_Icons(eng::Vec4 color, bool include_inactive) {
    const eng::Scene_Object* painters = Orv::Game_Control ? Orv::Game_Control->Painters_Root.Get() : nullptr;
    if (!painters)
        return;
    // Own material copies, so the tint never reaches other users of the icon's material.
    for (eng::Renderer_Component* r :
         painters->Get_Components_In_Children<eng::Renderer_Component>(include_inactive))
        if (r->Object().Name() == "RV_Icon")
            r->Instance_Material().Color = color;
}

}  // namespace neon
