#include "ui/Success_Feedback_Control.h"

#include <algorithm>

#include "core/Orv.h"
#include "crafting/Player_Control.h"
#include "engine/fx/Animator.h"
#include "engine/fx/Haptics.h"
#include "engine/platform/Logical_Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Text_Label.h"
#include "engine/ui/Widget.h"
#include "ui/Audio_Control.h"

namespace neon {

void Success_Feedback_Control::Describe(eng::Field_List<Success_Feedback_Control>& f) {
    f("Feedback_Elements", &Success_Feedback_Control::Feedback_Elements)(
        "Random_Rotation", &Success_Feedback_Control::Random_Rotation)(
        "Coin_Element_Base", &Success_Feedback_Control::Coin_Element_Base)(
        "Coin_Animator", &Success_Feedback_Control::Coin_Animator)(
        "Coin_Text", &Success_Feedback_Control::Coin_Text)("Keep_Clear",
                                                           &Success_Feedback_Control::Keep_Clear);
}
ENG_REGISTER_COMPONENT(Success_Feedback_Control);

namespace {
constexpr float kSide_Margin = 340.0f;  // half the widest praise, and a little
constexpr float kTop_Margin = 300.0f;   // room for the coin label rising above the praise
constexpr float kBelow = 100.0f;        // half the praise's height, tilted
constexpr float kAbove = 270.0f;        // the coin label's top at the end of its rise, and a little

// Hides an element whose animation has run: it stays out of the draw and the layout walk.
void Hide_If_Finished(eng::Animator* animator) {
    if (animator && animator->Object().Active_Self() && animator->Is_Finished())
        animator->Object().Set_Active(false);
}

// Puts the widget's pivot on `point`, the object's own origin when it has no widget.
void Place(eng::Scene_Object& o, eng::Vec2 point) {
    // From the rest position: the element's animation moves it from there.
    o.Set_Local_Position({0.0f, 0.0f, o.Local_Position().z});
    if (eng::Widget* w = o.Get_Component<eng::Widget>())
        w->Move_Pivot_To(point);
    else
        o.Set_Position({point, 0.0f});
}
}  // namespace

eng::Rect Success_Feedback_Control::Praise_Area(eng::Vec2 anchor) {
    return {anchor - eng::Vec2(kSide_Margin, kBelow), anchor + eng::Vec2(kSide_Margin, kAbove)};
}

const eng::Widget* Success_Feedback_Control::Covered_By(const eng::Rect& area) const {
    for (const auto& ref : Keep_Clear) {
        const eng::Widget* w = ref.Get();
        if (!w || !w->Object().Active_In_Hierarchy())
            continue;
        const eng::Rect r = w->Screen_Rect();
        if (area.Min.x < r.Max.x && r.Min.x < area.Max.x && area.Min.y < r.Max.y && r.Min.y < area.Max.y)
            return w;
    }
    return nullptr;
}

bool Success_Feedback_Control::Showing() const {
    for (const auto& element : Feedback_Elements)
        if (element && element->Object().Active_Self())
            return true;
    return Coin_Element_Base && Coin_Element_Base->Active_Self();
}

void Success_Feedback_Control::Update() {
    for (auto& element : Feedback_Elements) Hide_If_Finished(element.Get());
    Hide_If_Finished(Coin_Animator.Get());
    // A hint that comes up over a praise (the step that earned it also began a stage) wins: the
    // player has seen the praise by then, and words over words read as neither.
    if (!Keep_Clear.empty() && Showing() && Covered_By(Praise_Area(anchor_)))
        Clear();
}

void Success_Feedback_Control::Clear() {
    for (auto& element : Feedback_Elements)
        if (eng::Animator* a = element.Get())
            a->Object().Set_Active(false);
    if (eng::Scene_Object* base = Coin_Element_Base.Get())
        base->Set_Active(false);
}

void Success_Feedback_Control::Give_Feedback(int earned_coin) {
    eng::Random& random = Get_Engine().Get_Random();
    // The pointer the crafting modes keep; the middle of the screen when no level is linked.
    const eng::Vec2 pointer = Orv::Player_Control
                                  ? Orv::Player_Control->Pointer_Position
                                  : eng::Vec2(eng::kScreen_Width / 2.0f, eng::kScreen_Height / 2.0f);
    // Kept on screen: a press near an edge (a tool resting at the side) would put the praise
    // and the coin label beyond it.
    eng::Vec2 anchor =
        glm::clamp(pointer + eng::Vec2(0.0f, 320.0f), eng::Vec2(kSide_Margin, 0.0f),
                   eng::Vec2(eng::kScreen_Width - kSide_Margin, eng::kScreen_Height - kTop_Margin));
    // Below a hint text it would cover (above it there is no room under the top of the screen).
    if (const eng::Widget* hint = Covered_By(Praise_Area(anchor)))
        anchor.y = std::max(hint->Screen_Rect().Min.y - kAbove, kBelow);
    anchor_ = anchor;
    if (!Feedback_Elements.empty()) {
        const int index = random.Range(0, static_cast<int>(Feedback_Elements.size()));
        const float tilt = random.Range(-Random_Rotation, Random_Rotation);
        if (eng::Animator* element = Feedback_Elements[static_cast<size_t>(index)].Get()) {
            for (auto& other : Feedback_Elements)
                if (other.Get() && other.Get() != element)
                    other->Object().Set_Active(false);
            eng::Scene_Object& o = element->Object();
            o.Set_Active(true);
            Place(o, anchor);
            o.Set_Local_Euler_Angles({0.0f, 0.0f, tilt});
            element->Play("Success_Feedback");
            last_element_ = index;
        }
    }
    if (earned_coin > 0) {
        if (eng::Scene_Object* base = Coin_Element_Base.Get()) {
            base->Set_Active(true);
            Place(*base, anchor + eng::Vec2(0.0f, 60.0f));
        }
        if (eng::Text_Label* text = Coin_Text.Get())
            text->Text = "+" + std::to_string(earned_coin) + " $";
        if (eng::Animator* coin = Coin_Animator.Get())
            coin->Play("Coin_Animation", 0.0f);
    }
    Orv::Audio_Control->Play_Pop();
    Orv::Audio_Control->Play_Tip_Coins();
    eng::Haptics::Of(Get_Engine()).Play(eng::Haptic_Type::Light_Impact, this);
}

}  // namespace neon
