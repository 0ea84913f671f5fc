// Painter_Control: the painting mode's spray can; after its nozzle rests on a tube for 0.25 s it selects
// that tube and paints every bone passing through its paint zone with its colour or gradient.
#pragma once

#include <vector>

#include "crafting/Color_Gradient.h"
#include "engine/render/Color.h"
#include "crafting/Hand_Tool.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"

namespace eng {
class Collider;
class Renderer_Component;
}  // namespace eng

namespace neon {

class Barometer_Control;
class Spray_Effect_Control;

// Resting: at Default_Position, zone hidden. Held, choosing: follows the pointer; while bones are
// in the zone the selection countdown runs on the dial. Held, spraying: a tube is selected, the
// workshop and the other painters are dimmed, and every bone entering the zone is painted. The
// release (or the automatic release) returns it to rest. A painter locked behind a rewarded video
// stays on the workbench with a video icon; a press asks for the video instead of lifting it.
class Painter_Control : public Hand_Tool {
    ENG_COMPONENT(Painter_Control)
public:
    static constexpr float Choosing_Countdown_Default = 0.25f;  // seconds on bones before spraying
    static constexpr float Click_Interval = 5.0f;               // seconds between two video requests

    // --- set in the scene (and the tool's On_Rotation) ---
    eng::Ref<eng::Scene_Object> Painter_On_Pos;    // pose marker of the model while held
    eng::Ref<eng::Scene_Object> Painter_Off_Pos;   // pose marker of the model at rest
    eng::Ref<eng::Scene_Object> Painter_Geo_Root;  // the visible model
    eng::Ref<eng::Renderer_Component> Tube_Model;  // the glowing part dimmed while another painter sprays
    eng::Ref<eng::Scene_Object> Paint_Point;       // the paint zone (nozzle), shown only while held
    bool Colorful = false;                         // paint with the gradient instead of Paint_Color
    Color_Gradient Colorful_Gradient;              // over gradient time 0..1
    float Animation_Speed = 0.25f;                 // gradient time per second of frame time, per read
    eng::Color32 Paint_Color{255, 255, 255, 255};  // the fixed colour
    eng::Ref<Barometer_Control> Barometer;         // the dial of the selection countdown
    eng::Ref<eng::Scene_Object> New_Item_Shine;    // highlight of a newly obtained painter
    eng::Ref<Spray_Effect_Control> Spray_Effect;
    eng::Ref<eng::Scene_Object> RV_Icon;       // video icon while video-locked
    eng::Ref<eng::Scene_Object> Offer_Bubble;  // optional, shown with the video icon

    // --- run time ---
    float Color_Time = 0;  // gradient time; grows without bound, read modulo 1
    bool Painter_On_Hold = false;
    bool Painting = false;  // a tube is selected and the spray is on
    float Choosing_Countdown = Choosing_Countdown_Default;
    // Bones inside the zone, in order of entry, each once. Weak: they belong to the level's tubes.
    std::vector<eng::Ref<eng::Scene_Object>> Painting_Bones;
    float Click_Countdown = 0;  // seconds before the next video request is accepted

    // The colour to paint with now. A colorful painter first advances Color_Time by the frame's
    // game time times Animation_Speed, so every read moves it along its gradient.
    eng::Color32 Current_Color();

    void Awake() override;
    // The video-request throttle, then the selection countdown.
    void Update() override;

    // A press picked this painter at screen point `pos`: lift it there, or, while video-locked,
    // ask for its video (at most once per Click_Interval). Drag and release are the hand tool's;
    // the release stops the spray first.
    void On_Pointer_Down(eng::Vec2 pos) override;
    // Follows the pointer only once lifted: a video-locked painter that was pressed stays put.
    void On_Drag(eng::Vec2 delta) override;
    // Model to the held marker, zone shown, the new-item shine ends, a light haptic.
    void Start_Painter();
    // Model to the rest marker, zone hidden and emptied, a light haptic.
    void Stop_Painter();
    // Selects the tube of the first bone in the zone and starts the spray; nothing with an empty zone.
    void Activate_Painting();
    // Unselects the tubes (everything brightened again) and stops the spray.
    void Deactivate_Painting();
    // Paints every listed bone on every tube of the level, reading the colour anew for each pair,
    // then reports the paint progress.
    void Paint_Colliding_Bones();
    void Update_Paint_Progress();

    // Touchable again with the workshop material; or untouchable with its glow off.
    void Enable_Painter();
    void Disable_Painter();

    void Item_Unlocked() override;
    void Store_State_Updated() override;
    // Shows the painter with its video icon (and offer bubble).
    void Make_Item_RV_Locked();
    // Hides the video icon; a painter just won by a video during play shows its shine.
    void Make_Item_Usable();

    // Contacts of the paint zone (Paint_Point_Control passes them on). As for the heater, the
    // painter's own body collider must stay solid so that its own contacts never bring tube bones.
    void On_Trigger_Enter(eng::Collider& other) override;
    void On_Trigger_Exit(eng::Collider& other) override;

protected:
    Parts Tool_Parts() const override;
    void Switch_On() override;
    void Switch_Off() override;
};

}  // namespace neon
