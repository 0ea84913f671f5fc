/*
 * Fades a full-screen picture in and out by changing its alpha and switches its touch catching
 * along with it. Show and Hide record a fade through Fade_To, and Update carries it forward each
 * frame until its time is used up. Touch catching changes when a fade begins, not when it ends.
 */
#include "ui/Loading_Screen_Control.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/ui/Picture.h"

namespace neon {

void Loading_Screen_Control::Describe(eng::Field_List<Loading_Screen_Control>& f) {
    f("Start_Black", &Loading_Screen_Control::Start_Black)(
        "Fade_Duration", &Loading_Screen_Control::Fade_Duration)("Prevent_Touch",
                                                                 &Loading_Screen_Control::Prevent_Touch);
    f.Operation("Show", &Loading_Screen_Control::Show);
    // Hide is overloaded, so the cast picks the form without a delay.
    f.Operation("Hide", static_cast<void (Loading_Screen_Control::*)()>(&Loading_Screen_Control::Hide));
}
ENG_REGISTER_COMPONENT(Loading_Screen_Control);

eng::Picture* Loading_Screen_Control::Fade_Picture() {
    if (!picture_)
        picture_ = Get_Component<eng::Picture>();
    return picture_.Get();
}

void Loading_Screen_Control::Awake() {
    eng::Picture* picture = Fade_Picture();
    if (!picture) {
        Get_Engine().Log().Error(Object().Name() + ": Loading_Screen_Control needs a Picture on its object");
        return;
    }
    picture->Set_Enabled(true);
    Set_Alpha(Start_Black ? 1.0f : 0.0f);
    // A black start catches touches whatever Prevent_Touch says; a later Hide releases them.
    picture->Raycast_Target = Start_Black;
}

// Reads the cached ref directly, as a const method cannot call Fade_Picture; until that has run,
// the result is 0.
float Loading_Screen_Control::Alpha() const {
    const eng::Picture* picture = picture_.Get();
    return picture ? picture->Color.w : 0.0f;
}

void Loading_Screen_Control::Set_Alpha(float alpha) {
    if (eng::Picture* picture = Fade_Picture())
        picture->Color.w = std::clamp(alpha, 0.0f, 1.0f);
}

// A fade cut short still gets its full time: Hide called at alpha 0.75 takes the whole 2 *
// Fade_Duration from there. Zero or negative seconds set the alpha at once and leave Is_Fading
// false.
void Loading_Screen_Control::Fade_To(float alpha, float seconds) {
    // A new fade takes over from wherever the previous one had got to.
    fade_from_ = Alpha();
    fade_to_ = alpha;
    fade_time_ = std::max(seconds, 0.0f);
    fade_elapsed_ = 0;
    if (fade_time_ == 0)
        Set_Alpha(alpha);
}

void Loading_Screen_Control::Update() {
    if (!Is_Fading())
        return;
    // Is_Fading guarantees a fade_time_ above 0, so the division is sound. The cap makes the last
    // step land on t = 1. Halfway through a fade from 0 to 1, t = 0.5 eases to 0.75.
    fade_elapsed_ = std::min(fade_elapsed_ + Get_Engine().Get_Time().Delta, fade_time_);
    const float t = fade_elapsed_ / fade_time_;
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // ease out-quad, the tweens' default
    Set_Alpha(fade_from_ + (fade_to_ - fade_from_) * eased);
}

void Loading_Screen_Control::Show() {
    Fade_To(1.0f, Fade_Duration);
    Set_Prevent_Touch(true);
}

void Loading_Screen_Control::Hide() {
    Fade_To(0.0f, 2.0f * Fade_Duration);
    Set_Prevent_Touch(false);
}

void Loading_Screen_Control::Hide(float delay) { Start_Routine(Delayed_Hide(delay)); }

eng::Routine Loading_Screen_Control::Delayed_Hide(float delay) {
    co_await eng::Wait_Seconds{delay};
    Hide();
}

void Loading_Screen_Control::Set_Prevent_Touch(bool prevent) {
    // With Prevent_Touch off the screen never starts catching touches.
    if (prevent && !Prevent_Touch)
        return;
    // A release gets here even with Prevent_Touch off, so a picture that already catches touches
    // can let go.
    if (eng::Picture* picture = Fade_Picture())
        picture->Raycast_Target = prevent;
}

}  // namespace neon
