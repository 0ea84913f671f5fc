/*
 * Maps a value or elapsed time to a needle angle. Set_Value and the sweep in Update both write
 * Current_Angle, and Apply_Angle copies it to the needle.
 */
#include "crafting/Barometer_Control.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Barometer_Control::Describe(eng::Field_List<Barometer_Control>& f) {
    f("Barometer_Tip", &Barometer_Control::Barometer_Tip)("Start_Angle", &Barometer_Control::Start_Angle)(
        "Finish_Angle", &Barometer_Control::Finish_Angle)("Animating", &Barometer_Control::Animating)(
        "Current_Angle", &Barometer_Control::Current_Angle);
    f.Operation("Show", &Barometer_Control::Show);
    f.Operation("Hide", &Barometer_Control::Hide);
    f.Operation("Play_Animation", &Barometer_Control::Play_Animation);
}
ENG_REGISTER_COMPONENT(Barometer_Control);

void Barometer_Control::Show() {
    Object().Set_Active(true);
    Set_Value(0);
}

void Barometer_Control::Hide() { Object().Set_Active(false); }

void Barometer_Control::Set_Value(float ratio) {
    // With the default marks the span is -254 degrees, so 0.25 gives 127 - 63.5 = 63.5.
    Current_Angle = Start_Angle + (Finish_Angle - Start_Angle) * ratio;
    Apply_Angle();
}

void Barometer_Control::Play_Animation() {
    Object().Set_Active(true);
    Animating = true;
    Current_Angle = Start_Angle;
    Apply_Angle();
}

void Barometer_Control::Update() {
    if (!Animating)
        return;
    // At 0.02 s a frame the default sweep moves 254 * 0.02 = 5.08 degrees.
    Current_Angle += (Finish_Angle - Start_Angle) / Anim_Duration * Get_Engine().Get_Time().Delta;
    // The test assumes a falling angle; landing exactly on Finish_Angle takes one more frame to
    // finish.
    const bool finished = Current_Angle < Finish_Angle;
    if (finished) {
        // Removes the overshoot, so the needle rests on the mark before the dial is hidden.
        Current_Angle = Finish_Angle;
        Animating = false;
    }
    Apply_Angle();
    if (finished)
        Hide();
}

void Barometer_Control::Apply_Angle() {
    eng::Scene_Object* tip = Barometer_Tip.Get();
    if (!tip)
        return;
    // Read first so that the needle's x and y angles survive the change of z.
    eng::Vec3 angles = tip->Local_Euler_Angles();
    angles.z = Current_Angle;
    tip->Set_Local_Euler_Angles(angles);
}

}  // namespace neon
