// Success_Feedback_Control: a burst of praise and the coins earned, shown above the player's finger when a crafting step succeeds.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include "engine/ui/Rect.h"

namespace eng {
class Animator;
class Text_Label;
class Widget;
}  // namespace eng

namespace neon {

class Success_Feedback_Control : public eng::Component {
    ENG_COMPONENT(Success_Feedback_Control)
public:
    // Praise elements, each a widget with an Animator that has the state "Success_Feedback".
    std::vector<eng::Ref<eng::Animator>> Feedback_Elements;
    float Random_Rotation = 12;                     // largest tilt of a praise element, degrees
    eng::Ref<eng::Scene_Object> Coin_Element_Base;  // the coin label's anchor (a widget)
    eng::Ref<eng::Animator> Coin_Animator;          // with the state "Coin_Animation"
    eng::Ref<eng::Text_Label> Coin_Text;
    // Widgets the praise must leave readable while they are shown (the tutorial's hint texts): a
    // praise that would cover one is placed below it instead, and one already showing when such a
    // widget appears over it is hidden.
    std::vector<eng::Ref<eng::Widget>> Keep_Clear;

    // A random praise element 320 px above the pointer, tilted at random; with coins above 0 the
    // "+N $" label 380 px above it (both kept inside the screen and off the shown Keep_Clear
    // widgets); the pop and tip-coins sounds and
    // a light haptic in any case. An element is shown while its animation runs; a new praise
    // takes the place of one still showing, so quick successes never stack their words.
    void Give_Feedback(int earned_coin);
    // Hides every praise element and the coin label (their screen is going away: an animation
    // frozen half-way would otherwise show again when the screen next opens).
    void Clear();
    // Hides the elements whose animation has ended, and a praise a Keep_Clear widget now covers.
    void Update() override;

    // The praise element the last feedback showed (-1 before the first).
    int Last_Element() const { return last_element_; }

private:
    // Where a praise placed for `anchor` may reach while it animates (the coin label rises).
    static eng::Rect Praise_Area(eng::Vec2 anchor);
    // The shown Keep_Clear widget that `area` overlaps, or null.
    const eng::Widget* Covered_By(const eng::Rect& area) const;
    bool Showing() const;

    int last_element_ = -1;
    eng::Vec2 anchor_{0.0f};  // where the praise showing now was placed
};

}  // namespace neon
