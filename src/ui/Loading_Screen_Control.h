// Loading_Screen_Control: the full-screen fade that covers level loads and catches touches while it is up.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Picture;
}

namespace neon {

class Loading_Screen_Control : public eng::Component {
    ENG_COMPONENT(Loading_Screen_Control)
public:
    bool Start_Black = false;
    float Fade_Duration = 0.25f;  // seconds to fade in; fading out takes twice as long
    bool Prevent_Touch = true;

    void Awake() override;
    void Update() override;

    // Fades in over Fade_Duration and blocks touches.
    void Show();
    // Fades out over twice Fade_Duration and lets touches through.
    void Hide();
    // Hides after `delay` seconds.
    void Hide(float delay);
    void Set_Prevent_Touch(bool prevent);

    float Alpha() const;
    bool Is_Fading() const { return fade_elapsed_ < fade_time_; }

private:
    eng::Picture* Fade_Picture();
    void Fade_To(float alpha, float seconds);
    void Set_Alpha(float alpha);
    eng::Routine Delayed_Hide(float delay);

    eng::Ref<eng::Picture> picture_;  // the fade picture on this object, taken on first use
    float fade_from_ = 0, fade_to_ = 0, fade_time_ = 0, fade_elapsed_ = 0;
};

}  // namespace neon
