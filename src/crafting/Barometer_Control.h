// Barometer_Control: a painter's small dial whose needle shows the 0.25 s selection countdown.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

// The needle turns about its local z axis from Start_Angle (value 0) to Finish_Angle (value 1).
// The dial is shown by activating its object and hidden by deactivating it.
class Barometer_Control : public eng::Component {
    ENG_COMPONENT(Barometer_Control)
public:
    static constexpr float Anim_Duration = 1.0f;  // seconds of a timed sweep

    eng::Ref<eng::Scene_Object> Barometer_Tip;  // the needle
    float Start_Angle = 127.0f;                 // degrees at value 0
    float Finish_Angle = -127.0f;  // degrees at value 1; a timed sweep needs it below Start_Angle
    bool Animating = false;        // a timed sweep is running
    float Current_Angle = 0.0f;    // degrees

    // Shows the dial with the needle at the start mark.
    void Show();
    // Hides the dial (a running sweep keeps its state).
    void Hide();
    // Puts the needle at `ratio` of the way from the start to the end mark; not clamped.
    void Set_Value(float ratio);
    // Shows the dial and sweeps the needle from the start to the end mark in Anim_Duration
    // seconds, then hides the dial.
    void Play_Animation();
    static float Get_Animation_Duration() { return Anim_Duration; }

    // Advances a timed sweep by the frame's game time.
    void Update() override;

private:
    void Apply_Angle();
};

}  // namespace neon
